/*
 * Applies two object lists on the engine's entry; the work sits in a static function that needs no
 * trigger.
 */
#include "trackside/CustomEnabler.h"

#include "platform/core/Engine.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void CustomEnabler::apply(const std::vector<Ref<GameObject>>& off, const std::vector<Ref<GameObject>>& on) {
    // Switching off comes first, so an object on both lists stays on.
    for (GameObject* o : off)
        if (o) o->setActive(false);
    for (GameObject* o : on)
        if (o) o->setActive(true);
}

void CustomEnabler::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    apply(objsToDisable, objsToEnable);
}

} // namespace ns
