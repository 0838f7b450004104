// The "Menu" scene: the title scenery seen by a slowly swinging camera, the title, the main buttons (play,
// modes, settings, quit), the more-games button, the mode panel, the settings panel and the quit dialog.
#pragma once

namespace ns {

class Engine;

class MenuBuilder {
public:
    static constexpr const char* kScene = "Menu";
    static void build(Engine& engine);
};

} // namespace ns
