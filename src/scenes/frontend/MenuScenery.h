// The title scenery of the menu: a stretch of line through green country with a locomotive and its coach
// waiting at a small platform, people on the platform, trees and hills, and a station board that keeps
// facing the title camera as it swings.
#pragma once

namespace ns {

class Engine;
class GameObject;

class MenuScenery {
public:
    struct Result {
        GameObject* root = nullptr;
        GameObject* board = nullptr; // the station board (turns to the camera)
        GameObject* flare = nullptr; // a light flare high in the sky
        GameObject* flareEnd = nullptr;
        GameObject* sun = nullptr;
    };
    static Result build(Engine& engine);
};

} // namespace ns
