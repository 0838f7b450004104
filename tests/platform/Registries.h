// A bare engine's render and UI registries, which the game's set-up installs for a game: the tests that draw
// or lay out without the game's systems install them the same way.
#pragma once

#include "platform/core/Engine.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/UiRegistry.h"

namespace nstest {

inline bool installRegistries(ns::Engine& engine) {
    engine.addSystem<ns::RenderRegistry>();
    engine.addSystem<ns::UiRegistry>();
    return true;
}

} // namespace nstest
