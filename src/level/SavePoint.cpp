/*
 * Records this object as the controller's SavePoint while a collider named EngineCollider is
 * inside, replacing any earlier one.
 */
#include "level/SavePoint.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace ns {

void SavePoint::onTriggerStay(Collider& other) {
    if (other.gameObject().name() != "EngineCollider") return;
    if (TrainController* controller = TrainController::instance) controller->SavePoint = &gameObject();
}

} // namespace ns
