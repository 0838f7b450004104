// A dummy AI train that slides without physics: once "StartTrain" sets CanMove it moves backwards along its
// own forward axis at Speed units per second (game time), every frame.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class DummyAITrainMove : public Component {
    NS_MESSAGES(DummyAITrainMove, NS_MSG(StartTrain))
public:
    float Speed = 1.f;
    bool CanMove = false;

    DummyAITrainMove() = default;
    DummyAITrainMove(const DummyAITrainMove&) = default;

    void update() override;

    void StartTrain() { CanMove = true; }
};

} // namespace ns
