#include "train/AiTrainMove.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace ns {

void AiTrainMove::awake() {
    rb = getComponent<Rigidbody>();
    if (!rb) {
        engine().log().error("AiTrainMove on \"" + gameObject().name() + "\": no Rigidbody");
        return;
    }
    rb->setMaxAngularVelocity(kMaxAngularVelocity);
    if (!CanMove) rb->setConstraints(RigidbodyConstraints::FreezeAll);
}

void AiTrainMove::fixedUpdate() {
    // In the physics step, so the train covers the same ground at any frame rate. The level data's speeds were
    // tuned as a push per rendered frame at 60 frames a second: each step gives the push of the frames it spans.
    if (CanMove && rb) rb->addRelativeTorque({float(SpeedOfTrain) * kTunedFramesPerStep, 0.f, 0.f});
}

void AiTrainMove::StartTrain() {
    if (!rb) rb = getComponent<Rigidbody>();
    if (rb) rb->setConstraints(RigidbodyConstraints::None);
    CanMove = true;
}

} // namespace ns
