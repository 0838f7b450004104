/*
 * Looks up an engine's shared UI registry, either creating it on demand or only finding it.
 */
#include "platform/ui/UiRegistry.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace ns {

UiRegistry& UiRegistry::of(Engine& engine) {
    return engine.installed<UiRegistry>("UiRegistry");
}

const UiRegistry* UiRegistry::find(const Engine& engine) {
    return engine.system<UiRegistry>();
}

} // namespace ns
