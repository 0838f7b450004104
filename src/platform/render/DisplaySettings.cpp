#include "platform/render/DisplaySettings.h"

#include "platform/core/Engine.h"

namespace ns {

DisplaySettings& DisplaySettings::of(Engine& engine) {
    if (auto* s = engine.system<DisplaySettings>()) return *s;
    return engine.addSystem<DisplaySettings>();
}

} // namespace ns
