/*
 * Filters entering colliders by object name, then walks the car list; each car is activated before
 * its message, so StartMoving finds it active.
 */
#include "trackside/AICarTrigger.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "trackside/DummyAICar.h"

namespace ns {

void AICarTrigger::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "EngineCollider") return;
    for (GameObject* car : Cars) {
        if (!car) continue;
        car->setActive(true);
        if (car->getComponent<DummyAICar>()) car->sendMessage(Name("StartMoving"));
    }
}

} // namespace ns
