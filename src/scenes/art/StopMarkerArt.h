// The stop marker board at a station's stopping point: a yellow board with a black band on a post at the
// platform's edge, its face toward the coming train. The front of the locomotive stops abreast of it.
#pragma once

namespace ns {

class Engine;
class GameObject;

class StopMarkerArt {
public:
    static constexpr const char* kName = "StopMarker";
    // Metres beside the line's centre (on the platform's edge) and the board's height above the platform.
    static constexpr float kBeside = 2.3f;
    static constexpr float kBoardHeight = 2.7f;

    // A child of `parent` at its origin (the stopping point beside the line), facing along the line.
    static GameObject& build(Engine& engine, GameObject& parent);
};

} // namespace ns
