/*
 * Fetches the engine's installed PrefsSystem and returns its store by reference.
 */
#include "platform/prefs/PrefsSystem.h"

#include "platform/core/Engine.h"

namespace ns {

PrefStore& PrefsSystem::of(Engine& engine) {
    return engine.installed<PrefsSystem>("PrefsSystem").store();
}

} // namespace ns
