#include "level/SaveOffer.h"

#include "level/DriverCues.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"

namespace ns {

bool SaveOffer::offer(bool crash) {
    TrainController* c = getComponent<TrainController>();
    if (!c || open_) return open_;
    if (crash && declined_) return false;
    GameObject* panel = c->SavePannel.get();
    GameObject* point = c->SavePoint.get();
    if (!panel || !point || !c->BackUpTrain.get()) return false;
    // A restart behind which a stop was missed cannot win the level: no offer then.
    if (auto* cues = getComponent<DriverCues>(); cues && !cues->restartCanWin(point->transform().position()))
        return false;
    open_ = true;
    crash_ = crash;
    panel->setActive(true);
    // Nothing runs on (not the countdown, not a slowed crash) while the player chooses.
    engine().time().setTimeScale(0.f);
    engine().log().info(crash ? "Save point offered after a crash" : "Save point offered after a missed stop");
    return true;
}

void SaveOffer::DeclineSavePoint() {
    TrainController* c = getComponent<TrainController>();
    if (!open_ || !c) return;
    open_ = false;
    if (GameObject* panel = c->SavePannel.get()) panel->setActive(false);
    engine().time().setTimeScale(1.f);
    if (crash_) {
        declined_ = true;
        c->Crashed();
    }
}

void SaveOffer::taken() {
    open_ = false;
}

} // namespace ns
