// A free-running mover along world axes. On load it writes 0 under "CanMoveAiTrain" and sets the train
// layer rules; every frame, while the stored "CanMoveAiTrain" is 0, it steps its object along each world
// direction whose flag is set (z-, z+, x+, x-, in that order) by Speed x frame time, at most 2.5 units per
// flag, so two flags move it diagonally.
//
// Editor fields: MovingXPlus, MovingXMinus, MovingZPlus, MovingZMinus, Speed.
#pragma once

#include "platform/core/Component.h"
#include "platform/prefs/PrefIntWatch.h"

namespace ns {

class MoveAiTrain : public Component {
    NS_COMPONENT(MoveAiTrain)
public:
    static constexpr const char* kPrefKey = "CanMoveAiTrain";
    static constexpr float kStepReach = 2.5f;

    bool MovingXPlus = false;
    bool MovingXMinus = false;
    bool MovingZPlus = false;
    bool MovingZMinus = false;
    float Speed = 0.f;

    MoveAiTrain() = default;
    MoveAiTrain(const MoveAiTrain&) = default;

    void awake() override;
    void update() override;

private:
    PrefIntWatch canMove_{kPrefKey};
};

} // namespace ns
