/*
 * Passes the engine's entry on to the current train's controller; without a level controller or
 * Scon nothing happens.
 */
#include "trackside/BreakHelpTrigger.h"

#include "level/TrainController.h"
#include "trackside/PlayerEngine.h"
#include "train/TrainSelfControll.h"

namespace ns {

void BreakHelpTrigger::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    TrainController* c = TrainController::instance;
    if (c && c->Scon) c->Scon->BreakHelper3D(true);
}

} // namespace ns
