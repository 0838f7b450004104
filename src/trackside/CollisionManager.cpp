/*
 * Routes trigger enter and exit into one setter, which finds the spot through the touched object's
 * parent and writes true or false to the matching flag.
 */
#include "trackside/CollisionManager.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "trackside/ParkingSpot.h"

namespace ns {

void CollisionManager::onTriggerEnter(Collider& other) {
    setFlag(other, true);
}

void CollisionManager::onTriggerExit(Collider& other) {
    setFlag(other, false);
}

void CollisionManager::setFlag(Collider& other, bool inside) {
    const GameObject& touched = other.gameObject();
    const bool front = touched.name() == "FrontTrigger";
    // Past this line the name is one of the two, so front alone picks the flag.
    if (!front && touched.name() != "BackTrigger") return;
    const Transform* parent = touched.transform().parent();
    ParkingSpot* spot = parent ? parent->gameObject().getComponent<ParkingSpot>() : nullptr;
    if (!spot) return;
    (front ? spot->FrontActive : spot->BackActive) = inside;
}

} // namespace ns
