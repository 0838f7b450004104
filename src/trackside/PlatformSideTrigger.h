// Before a station, where the train's doors will open: when the player's engine collider enters, the train's
// coaches are told which side the platform is on ("UsePlatformSide", true for the right), so its doors open
// and its passengers board and alight on that side. Editor field: right.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class PlatformSideTrigger : public Component {
    NS_COMPONENT(PlatformSideTrigger)
public:
    bool right = false;

    PlatformSideTrigger() = default;
    PlatformSideTrigger(const PlatformSideTrigger&) = default;

    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
