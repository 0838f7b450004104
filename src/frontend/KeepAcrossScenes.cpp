/*
 * On waking, destroys its own object if a kept one of the same name exists that is not already
 * being destroyed; otherwise marks its own as kept.
 */
#include "frontend/KeepAcrossScenes.h"

#include "platform/core/Engine.h"

namespace ns {

void KeepAcrossScenes::awake() {
    for (KeepAcrossScenes* other : engine().findObjectsOfType<KeepAcrossScenes>(true)) {
        if (other == this || other->gameObject().isDestroying()) continue;
        if (other->gameObject().isDontDestroyOnLoad() && other->gameObject().name() == gameObject().name()) {
            engine().destroy(gameObject());
            return;
        }
    }
    gameObject().dontDestroyOnLoad();
}

} // namespace ns
