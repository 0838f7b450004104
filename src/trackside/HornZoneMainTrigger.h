// Marks the horn scoring volume of a crossing (its object is named "HornZoneMain"); the train's
// CheckCollisions does the scoring. No behaviour.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class HornZoneMainTrigger : public Component {
    NS_COMPONENT(HornZoneMainTrigger)
public:
    static constexpr const char* kObjectName = "HornZoneMain";

    HornZoneMainTrigger() = default;
    HornZoneMainTrigger(const HornZoneMainTrigger&) = default;
};

} // namespace ns
