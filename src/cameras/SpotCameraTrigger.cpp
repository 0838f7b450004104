/*
 * When the collider named EngineCollider enters, the enable flag goes first to the player's camera
 * rig and then to the controller's spot camera, which is moved before it is activated. A missing
 * rig or Spot skips just its own step.
 */
#include "cameras/SpotCameraTrigger.h"

#include "cameras/CamManager.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace ns {

void SpotCameraTrigger::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "EngineCollider") return;
    TrainController* controller = TrainController::instance;
    if (!controller) return;
    if (CamManager* rig = playerRig()) rig->TriggerSpotCam(enable);
    GameObject* spotCam = controller->SpotCam.get();
    if (!spotCam) return;
    if (GameObject* spot = Spot.get()) spotCam->transform().setPosition(spot->transform().position());
    spotCam->setActive(enable);
}

CamManager* SpotCameraTrigger::playerRig() const {
    // The rig of the controller's train (the one it drives, also after a save-point restart).
    if (TrainController* controller = TrainController::instance)
        if (GameObject* train = controller->TrainOnTrack.get())
            if (auto* rig = train->getComponent<CamManager>()) return rig;
    // Fallback for no controller, no train on the track or a train without a rig; the caller tests
    // the result for null.
    return CamManager::instance;
}

} // namespace ns
