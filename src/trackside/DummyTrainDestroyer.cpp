/*
 * Filters entering colliders by object name and does nothing once Train is gone.
 */
#include "trackside/DummyTrainDestroyer.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace ns {

void DummyTrainDestroyer::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != kDestroyerName) return;
    if (GameObject* train = Train.get()) engine().destroy(train);
}

} // namespace ns
