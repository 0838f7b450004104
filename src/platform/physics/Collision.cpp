/*
 * Finds the object through `collider`, which must therefore be set.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace ns {

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

} // namespace ns
