// The build list of scenes the binary knows.
#pragma once

namespace ns {
class Engine;
}

namespace ns::app {

// The game's scenes, in build-list order.
void registerGameScenes(Engine& engine);
// The runner's own check scenes, appended after the game's so no game index moves. Only the headless
// runner registers them; the windowed game never lists them.
void registerDevScenes(Engine& engine);

} // namespace ns::app
