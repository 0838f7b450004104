// Builds the signals of a level with their AI trains, and its barricades. Per signal, under "Interlock N":
// the post "Signal N" (Signal, a mast with red and green lamps, green lit), the fine zone beyond it (off
// until the signal shows stop), the barrier arm (standing open), the Activator trigger across the player's
// line, the AI train's own line with the train standing on it (its vehicles tagged "AIBody", "AIFront" and
// "AIBack" markers at its ends), the CrossTrigger where its rear has cleared the crossing and the Destroyer
// near the end of its line; the second AI train likewise. Barricades stand where the file puts them and
// near the end of every branch that is not the journey's.
#pragma once

#include "scenes/level/LevelData.h"
#include "scenes/track/TrackBuilder.h"

#include <vector>

namespace ns {

class Engine;
class GameObject;

class SignalBuilder {
public:
    struct AiTrainParts {
        GameObject* root = nullptr;
        GameObject* front = nullptr; // "AIFront"
        GameObject* back = nullptr;  // "AIBack"
        std::vector<GameObject*> wheelSets;
    };
    struct Interlock {
        GameObject* root = nullptr;
        GameObject* signal = nullptr; // nullptr when the entry has no post
        GameObject* fine = nullptr;
        GameObject* gate = nullptr;
        GameObject* activator = nullptr;
        GameObject* crossTrigger = nullptr;
        AiTrainParts train;
        AiTrainParts second;
    };
    struct Result {
        std::vector<Interlock> interlocks; // by signal entry
        std::vector<GameObject*> barricades;
    };

    // The name of the post of signal entry `index` (from 0): "Signal 1", ...
    static std::string postName(std::size_t index);
    // A dead branch's barricade stands this far before its end.
    static constexpr float kDeadEndBarricade = 40.f;
    // Rolling resistance of the AI trains' bodies (drag per second); their torque is set for their speed.
    static constexpr float kAiDrag = 0.3f;

    static Result build(Engine& engine, const LevelData& level, const TrackBuilder::Result& track);
};

} // namespace ns
