// Builds a locomotive with its coaches, standing on a track. The locomotive body (a Rigidbody with a box
// collider) rides on two wheel sets (Rigidbody, cylinder collider about local X, RailGuide, MoveTrain with
// CanDrive), each on a bogie pivot. Each coach rests at its front on a ball-joint coupling to the vehicle
// ahead and at its rear on one wheel set whose MoveTrain only brakes and freezes. Every body carries a
// RailBorneBody so the rails take its weight. The root carries TrainSelfControll with the
// locomotive body as engineRb; the locomotive has the trigger "EngineCollider" that track-side triggers
// look for. Bodies and wheel sets are on the train layer; the engine collider on the default layer, where
// the triggers are.
#pragma once

#include "scenes/track/TrackGeometry.h"
#include "scenes/trains/CamRigPrefab.h"
#include "scenes/trains/LocomotiveModel.h"

#include <string>
#include <vector>

namespace ns {

class Engine;
class GameObject;
class MoveTrain;
class RailGuide;
class Rigidbody;
class TrainSelfControll;

class TrainPrefab {
public:
    struct Options {
        int coaches = 3;
        // Wheel sets drive themselves with the constant AI torque (AI trains).
        bool ai = false;
        float couplingGap = 1.f;
        std::string name; // default "Train<number>"
        // The player's camera rig (CamRigPrefab) on the locomotive; AI trains and bare drive scenes go without.
        bool camRig = false;
    };

    struct Vehicle {
        GameObject* body = nullptr;
        Rigidbody* bodyRb = nullptr;
        std::vector<GameObject*> wheelSets; // front first
    };

    struct Result {
        GameObject* root = nullptr;
        TrainSelfControll* control = nullptr;
        GameObject* engineCollider = nullptr;
        std::vector<Vehicle> vehicles; // locomotive first
        std::vector<MoveTrain*> drives;
        std::vector<RailGuide*> guides;
        CamRigPrefab::Result camRig; // empty unless Options::camRig
    };

    // Front of the locomotive at `frontDistance` along `route`, the coaches behind it toward the start.
    static Result build(Engine& engine, const LocomotiveModel& model, const TrackGeometry& track,
                        const std::vector<int>& route, float frontDistance, const Options& options,
                        GameObject* parent = nullptr);

    // Length of the whole train, front of the locomotive to the back of the last coach.
    static float length(const LocomotiveModel& model, const Options& options);

    // Body clearance: the bottom of a body above its wheel centres.
    static constexpr float kBodyClearance = 0.35f;
    static constexpr float kWheelSetWidth = 1.5f;
};

} // namespace ns
