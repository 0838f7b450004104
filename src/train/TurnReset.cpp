/*
 * Destroys its own object on the first entry by an object named EngineCollider; other colliders
 * leave it in place.
 */
#include "train/TurnReset.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace ns {

void TurnReset::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "EngineCollider") return;
    engine().destroy(gameObject());
}

} // namespace ns
