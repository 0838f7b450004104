/*
 * Pairs the player's engine entering and leaving with LockCam and UnlockCam; other colliders are
 * ignored, and without a controller nothing happens.
 */
#include "trackside/StationTrigger.h"

#include "level/TrainController.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void StationTrigger::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    if (TrainController* c = TrainController::instance) c->LockCam();
}

void StationTrigger::onTriggerExit(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    if (TrainController* c = TrainController::instance) c->UnlockCam();
}

} // namespace ns
