/*
 * Fetches the DisplaySettings installed in the given engine, looked up by type.
 */
#include "platform/render/DisplaySettings.h"

#include "platform/core/Engine.h"

namespace ns {

DisplaySettings& DisplaySettings::of(Engine& engine) {
    return engine.installed<DisplaySettings>("DisplaySettings");
}

} // namespace ns
