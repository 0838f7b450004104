/*
 * Charges the player's train one fine on entry, then removes its own component; without a level
 * controller the zone is still used up.
 */
#include "trackside/FineTrigger.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void FineTrigger::onTriggerEnter(Collider& other) {
    if (spent_ || !PlayerEngine::is(other)) return;
    engine().log().info("SignalCrossed");
    if (TrainController* c = TrainController::instance) {
        c->ShowMsg(kFineMsg, true);
        c->updateXP(kFineXP);
    }
    spent_ = true;
    engine().destroy(*this);
}

} // namespace ns
