// Dresses a train the prefab has built: the locomotive's own body, the coaches, wheels on every wheel set
// (children of the wheel set, so they turn with it), a driver in the cab and handles on the cab levers.
// Every model is a child object named "Art" (or a named part) with a MeshRenderer only; the train's bodies,
// colliders and rules stay as they were. Materials are per locomotive ("Art/Train<number>"), so a tint of
// that material colours one train.
#pragma once

#include "scenes/trains/TrainPrefab.h"

namespace ns {

class AnimationClip;
class Engine;
class GameObject;

class TrainArt {
public:
    static void dress(Engine& engine, const LocomotiveModel& model, const TrainPrefab::Result& train);

    // A sliding leaf on a coach door object (a child "Leaf" that the door's animation moves).
    static void dressDoor(Engine& engine, const LocomotiveModel& model, GameObject& door);
    // The door animation's tracks: the leaf slides shut (closed state) or back along the coach (open state).
    static void slideDoor(AnimationClip& clip, bool open);
    static constexpr const char* kLeafName = "Leaf";
    static constexpr float kLeafTravel = 1.15f;

    static constexpr const char* kArtName = "Art";
};

} // namespace ns
