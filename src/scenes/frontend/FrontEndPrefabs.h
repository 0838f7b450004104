// The kept objects that the screens between levels place: the screen fader (one for the whole run: the copy
// a later scene places removes itself) and the frame-rate readout (kept the same way, shown only while the
// settings ask for it).
#pragma once

namespace ns {

class Engine;
class GameObject;

class FrontEndPrefabs {
public:
    // Draws over every other canvas.
    static constexpr int kFaderOrder = 1000;
    static GameObject& fader(Engine& engine);
    static GameObject& readout(Engine& engine);
    // A camera that only clears the screen to a colour, for screens that are all UI.
    static GameObject& backdropCamera(Engine& engine, float r, float g, float b);
};

} // namespace ns
