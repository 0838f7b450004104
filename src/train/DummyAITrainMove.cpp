/*
 * Slides an object by Speed and frame time while CanMove is set.
 */
#include "train/DummyAITrainMove.h"

#include "platform/core/Engine.h"

namespace ns {

void DummyAITrainMove::update() {
    if (CanMove) transform().translate(-Vec3::forward() * engine().time().deltaTime() * Speed);
}

} // namespace ns
