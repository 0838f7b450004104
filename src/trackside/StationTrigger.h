// The station zone over the approach and platform: pins the camera to the drive view while the player's
// engine collider is inside (the level controller's LockCam / UnlockCam). No editor fields.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class StationTrigger : public Component {
    NS_COMPONENT(StationTrigger)
public:
    StationTrigger() = default;
    StationTrigger(const StationTrigger&) = default;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

} // namespace ns
