/*
 * Recognises the engine by an exact name match, not by tag.
 */
#include "trackside/PlayerEngine.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace ns {

bool PlayerEngine::is(const Collider& other) {
    return other.gameObject().name() == kName;
}

} // namespace ns
