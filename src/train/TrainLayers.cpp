/*
 * Sets five layer pairs outright rather than toggling them; the pair of layer 0 with itself is
 * left as the world has it.
 */
#include "train/TrainLayers.h"

#include "platform/physics/PhysicsWorld.h"

namespace ns {

void TrainLayers::apply(PhysicsWorld& world) {
    world.setLayerCollision(kDefault, kTrain, false);
    world.setLayerCollision(kTrain, kTrain, true);
    world.setLayerCollision(kTrain, kSelfOnly, false);
    world.setLayerCollision(kDefault, kSelfOnly, false);
    world.setLayerCollision(kSelfOnly, kSelfOnly, true);
}

} // namespace ns
