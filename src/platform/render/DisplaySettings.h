// Device settings of the display that the game asks for and the window loop honours: the frame rate to aim
// at, fullscreen, and whether the screen may dim. Data only; survives scene loads (it is the device's, not a scene's).
#pragma once

#include "platform/core/System.h"

namespace ns {

class Engine;

class DisplaySettings : public System {
public:
    // Frames per second the main loop aims at; kPlatformDefault leaves the pace to the platform.
    static constexpr int kPlatformDefault = -1;
    int targetFrameRate = kPlatformDefault;
    // The game asks for the whole screen; the window follows (and reports a toggle of its own back here).
    bool fullscreen = false;
    // The screen never dims or locks while the game runs.
    bool neverSleep = false;

    // This engine's DisplaySettings; a std::logic_error naming it when the game set-up did not install one.
    static DisplaySettings& of(Engine& engine);
};

} // namespace ns
