// A trigger volume beside the track that starts (enable) or ends (not enable) a spot shot when the player's
// engine enters: the rig's views go off and the controller's fixed SpotCam films, optionally moved to Spot.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class CamManager;

class SpotCameraTrigger : public Component {
    NS_COMPONENT(SpotCameraTrigger)
    NS_REFS(SpotCameraTrigger, NS_REF(Spot))
public:
    // Where the spot camera goes when the train enters; optional.
    Ref<GameObject> Spot;
    bool enable = true;

    SpotCameraTrigger() = default;
    SpotCameraTrigger(const SpotCameraTrigger&) = default;

    void onTriggerEnter(Collider& other) override;

private:
    CamManager* playerRig() const;
};

} // namespace ns
