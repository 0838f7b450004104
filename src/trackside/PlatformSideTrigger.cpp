/*
 * Broadcasts the platform side from the train's root object when the engine enters; without a
 * controller or a train nothing is sent.
 */
#include "trackside/PlatformSideTrigger.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void PlatformSideTrigger::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    TrainController* c = TrainController::instance;
    GameObject* train = c ? c->TrainOnTrack.get() : nullptr;
    if (train) train->broadcastMessage(Name("UsePlatformSide"), right);
}

} // namespace ns
