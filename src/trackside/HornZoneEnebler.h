// A trigger volume under a HornZone, laid before the crossing: the player's engine collider entering it
// sends "CloseGates" to its parent. No editor fields.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class HornZoneEnebler : public Component {
    NS_COMPONENT(HornZoneEnebler)
public:
    HornZoneEnebler() = default;
    HornZoneEnebler(const HornZoneEnebler&) = default;

    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
