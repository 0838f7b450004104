/*
 * Passes isLeft to the level controller when an object named EngineCollider enters; other
 * colliders are ignored, as is the entry when there is no controller.
 */
#include "train/TurnIndicator.h"

#include "level/TrainController.h"
#include "platform/physics/Collider.h"

namespace ns {

void TurnIndicator::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "EngineCollider") return;
    if (TrainController* controller = TrainController::instance) controller->indicateTurn(isLeft);
}

} // namespace ns
