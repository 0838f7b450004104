// The drive of one rolling body of an AI train (normally a wheel set): while CanMove is set it adds a torque
// of SpeedOfTrain about the body's local x axis for every 1/60 s of physics time (in the fixed step, so the
// frame rate does not change how far it goes). A train that does not drive from the start
// stands frozen in every axis until "StartTrain" (sent to the whole train) releases it and sets CanMove.
// The spin is capped at 100 rad/s.
//
// Editor fields: CanMove (drives from the start), SpeedOfTrain; rb is taken from the object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class Rigidbody;

class AiTrainMove : public Component {
    NS_MESSAGES(AiTrainMove, NS_MSG(StartTrain))
    NS_REFS(AiTrainMove, NS_REF(rb))
public:
    static constexpr float kMaxAngularVelocity = 100.f;
    // Frames of 1/60 s in one physics step of 0.02 s.
    static constexpr float kTunedFramesPerStep = 60.f * 0.02f;

    bool CanMove = false;
    int SpeedOfTrain = 0;
    Ref<Rigidbody> rb;

    AiTrainMove() = default;
    AiTrainMove(const AiTrainMove&) = default;

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override { rb = nullptr; }

    void StartTrain();
};

} // namespace ns
