#include "trackside/CustomEnabler.h"

#include "platform/core/Engine.h"
#include "trackside/PlayerEngine.h"

namespace ns {

void CustomEnabler::apply(Engine& engine, const std::vector<ObjectId>& off, const std::vector<ObjectId>& on) {
    for (ObjectId id : off)
        if (GameObject* o = engine.resolve(id)) o->setActive(false);
    for (ObjectId id : on)
        if (GameObject* o = engine.resolve(id)) o->setActive(true);
}

void CustomEnabler::onTriggerEnter(Collider& other) {
    if (!PlayerEngine::is(other)) return;
    apply(engine(), objsToDisable, objsToEnable);
}

} // namespace ns
