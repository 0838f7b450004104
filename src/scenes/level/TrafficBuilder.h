// Builds a level's road traffic and people from its checked level file, under the scene object "Traffic":
// road cars waiting on the crossings' roads (DummyAICar, each released by an AICarTrigger on the line once the
// whole train is past the crossing, with any cars queued behind it following by AIUsingMoveTo), cars driving
// paths beside the line from the start (DummyAICar), cars driving once to a place (Carpatrol), walkers
// (Patrol) and standing people (Civilian). Every car is tagged "DummyAI" and has a solid collider: hitting
// one is a crash. People have no collider; their animator ("CurAnim" 0 stands, 1 walks, on "Transit") plays
// the art kit's walk cycle.
#pragma once

#include "scenes/level/LevelData.h"

#include <vector>

namespace ns {

class Engine;
class GameObject;

class TrafficBuilder {
public:
    struct Result {
        std::vector<GameObject*> roadCars; // by entry
        std::vector<GameObject*> releases; // the AICarTrigger of each road car
        std::vector<GameObject*> followers;
        std::vector<GameObject*> laneCars;
        std::vector<GameObject*> parkingCars;
        std::vector<GameObject*> walkers;
        std::vector<GameObject*> people;
    };

    // Height of a car's collider; its length and width are the art kit's car's.
    static constexpr float kCarHeight = 1.5f;
    // Metres from the road's centre line to the middle of each lane.
    static constexpr float kLaneOffset = 1.6f;

    static Result build(Engine& engine, const LevelData& level);
};

} // namespace ns
