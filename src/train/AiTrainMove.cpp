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

void AiTrainMove::update() {
    // Per frame, as the level data's speeds were tuned: the torques of the frames between two physics steps add up.
    if (CanMove && rb) rb->addRelativeTorque({float(SpeedOfTrain), 0.f, 0.f});
}

void AiTrainMove::StartTrain() {
    if (!rb) rb = getComponent<Rigidbody>();
    if (rb) rb->setConstraints(RigidbodyConstraints::None);
    CanMove = true;
}

void AiTrainMove::remap(const CloneMap& map) {
    rb = map(rb);
}

} // namespace ns
