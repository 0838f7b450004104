// Builds the dummy trains of a level, each under "Dummy N": its own line's rails, the train ("DummyTrain N":
// a locomotive and coaches dressed as the AI trains are, moved without physics by DummyAITrainMove, or by
// MoveAiTrain along the world's axes), the Activator trigger across the player's line that shows and starts
// it (ActivateDummyAi marks it), and near the end of its line the trigger whose DummyTrainDestroyer removes
// the train when its "DummyDestroyer" front marker arrives. A hidden train is kept out of sight by MoAiTrain2.
#pragma once

#include "scenes/level/LevelData.h"

#include <vector>

namespace ns {

class Engine;
class GameObject;

class DummyTrainBuilder {
public:
    struct Dummy {
        GameObject* root = nullptr;      // "Dummy N"
        GameObject* train = nullptr;     // "DummyTrain N", the moving object
        GameObject* marker = nullptr;    // its front marker, "DummyDestroyer"
        GameObject* activator = nullptr; // nullptr for a train that runs from the start
        GameObject* destroyer = nullptr;
    };
    struct Result {
        std::vector<Dummy> trains; // by dummyTrains entry
    };

    // The destroyer stands this far before the end of the train's line.
    static constexpr float kDestroyBeforeEnd = 10.f;

    static Result build(Engine& engine, const LevelData& level);
};

} // namespace ns
