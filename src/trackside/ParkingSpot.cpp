#include "trackside/ParkingSpot.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "train/TrainSelfControll.h"

namespace ns {

void ParkingSpot::update() {
    if (!FrontActive) return;
    TrainController* c = TrainController::instance;
    if (!c || !c->Scon) return;
    if (!(c->Scon->CurSpeed < kStopSpeed)) return;
    if (c->State == Gamestate::LevelFailed) return;
    if (isWrongStation) {
        c->WrongStation();
        return;
    }
    c->StationArrived(*this);
    // Hidden even when the controller ignored the arrival because a stop was still running.
    if (GameObject* chars = Chars.get()) chars->setActive(false);
}

} // namespace ns
