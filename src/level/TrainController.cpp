#include "level/TrainController.h"

#include "platform/core/Engine.h"

namespace ns {

TrainController* TrainController::instance = nullptr;
bool TrainController::mouseOverUI = false;

void TrainController::awake() {
    instance = this;
    LeftTurn = false;
    RightTurn = false;
}

void TrainController::onDestroy() {
    // The static must never point at a freed controller.
    if (instance == this) instance = nullptr;
}

void TrainController::remap(const CloneMap& map) {
    for (ObjectId& id : TurnIndicators)
        id = map(id);
}

void TrainController::turnLeft(bool isLeft) {
    LeftTurn = isLeft;
    RightTurn = !isLeft;
}

void TrainController::resetTurns() {
    LeftTurn = false;
    RightTurn = false;
}

void TrainController::indicateTurn(bool isLeft) {
    if (GameObject* arrow = engine().resolve(TurnIndicators[isLeft ? 0 : 1])) arrow->setActive(true);
    invoke(Name("hideIndicators"), 4.f);
}

void TrainController::hideIndicators() {
    for (ObjectId id : TurnIndicators)
        if (GameObject* arrow = engine().resolve(id)) arrow->setActive(false);
}

} // namespace ns
