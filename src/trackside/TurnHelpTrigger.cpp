/*
 * Passes the engine's entry on to the controller's train; without a controller or a train nothing
 * happens.
 */
#include "trackside/TurnHelpTrigger.h"

#include "level/TrainController.h"
#include "trackside/PlayerEngine.h"
#include "train/TrainSelfControll.h"

namespace ns {

void TurnHelpTrigger::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    TrainController* c = TrainController::instance;
    if (c && c->Scon) c->Scon->TurnHelper3D(true);
}

} // namespace ns
