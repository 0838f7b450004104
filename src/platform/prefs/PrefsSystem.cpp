#include "platform/prefs/PrefsSystem.h"

#include "platform/core/Engine.h"

namespace ns {

PrefStore& PrefsSystem::of(Engine& engine) {
    if (auto* s = engine.system<PrefsSystem>()) return s->store();
    return engine.addSystem<PrefsSystem>(engine.log()).store();
}

} // namespace ns
