/*
 * Prepares wheel physics once at start: first the body's spin cap, then the world's layer table.
 */
#include "trackside/Tyrecheck.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "train/TrainLayers.h"

namespace ns {

void Tyrecheck::start() {
    if (auto* rb = getComponent<Rigidbody>())
        rb->setMaxAngularVelocity(kMaxAngularVelocity);
    else
        engine().log().error("Tyrecheck on \"" + gameObject().name() + "\": no Rigidbody on the wheel set");
    // These pairs belong to the whole world, so a second wheel set just writes the same values
    // again.
    if (PhysicsWorld* world = engine().system<PhysicsWorld>()) {
        world->setLayerCollision(TrainLayers::kDefault, TrainLayers::kTrain, false);
        world->setLayerCollision(TrainLayers::kTrain, TrainLayers::kTrain, true);
    }
}

} // namespace ns
