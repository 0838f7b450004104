// Device settings of the display that the game asks for and the window loop honours: the frame rate to aim
// at. Data only; survives scene loads (it is the device's, not a scene's).
#pragma once

#include "platform/core/System.h"

namespace ns {

class Engine;

class DisplaySettings : public System {
public:
    // Frames per second the main loop aims at; kPlatformDefault leaves the pace to the platform.
    static constexpr int kPlatformDefault = -1;
    int targetFrameRate = kPlatformDefault;

    // This engine's settings, adding them if it has none yet.
    static DisplaySettings& of(Engine& engine);
};

} // namespace ns
