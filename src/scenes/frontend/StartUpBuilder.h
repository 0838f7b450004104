// The start-up scene, first in the build list: the game's name on a dark screen for a second, then the menu.
#pragma once

namespace ns {

class Engine;

class StartUpBuilder {
public:
    static constexpr const char* kScene = "StartUp";
    static void build(Engine& engine);
};

} // namespace ns
