// Builds a player train's camera rig: the five driving views, the action camera and its two camera paths,
// the driver figure, and the CamManager on the train's root that ties them together. Everything filming the
// train hangs under the locomotive body, so it rides with it; the camera paths are in the body's frame.
//
// The view cameras start active (the cab levers look up the "DriverCam" camera when they load); the rig
// switches them on its first frame. Level data may replace the paths afterwards through Result::paths.
#pragma once

#include "platform/core/Vec3.h"

#include <array>

namespace ns {

class CamManager;
class CameraPathAnimator;
class Engine;
class GameObject;

class CamRigPrefab {
public:
    struct Options {
        // The locomotive body the cameras ride on; nullptr: the train's root.
        GameObject* locomotive = nullptr;
        // Its box, in the body's frame: width, height, length, standing this far above the body's origin.
        Vec3 bodySize{3.f, 3.5f, 14.f};
        float bodyClearance = 0.35f;
        // Front of the locomotive to the back of the last coach.
        float trainLength = 14.f;
        // Seconds of the intro / pick-up flight and of the drop flight.
        float pickupSeconds = 6.f;
        float dropSeconds = 5.f;
    };

    struct Result {
        CamManager* manager = nullptr;
        std::array<GameObject*, 5> views{}; // by CamView value
        GameObject* actionCamera = nullptr;
        std::array<CameraPathAnimator*, 2> paths{};
        GameObject* driver = nullptr;
        // The cab levers in front of the DriveView camera: AccelLiver and Break3D on trigger boxes.
        GameObject* throttleLever = nullptr;
        GameObject* brakeLever = nullptr;
        // Between them, the turn lever (TurnLiver); left of them the speed dial, its needle (SpeedNeedle) and
        // the number beside it (a Text on a world-space canvas).
        GameObject* turnLever = nullptr;
        GameObject* speedDial = nullptr;
        GameObject* speedNeedle = nullptr;
        GameObject* speedText = nullptr;
    };

    // Adds the rig to trainRoot. Options that cannot make a rig (a non-positive size or time, a train shorter
    // than its locomotive) throw std::invalid_argument naming the value.
    static Result buildCamRig(Engine& engine, GameObject& trainRoot, const Options& options);
    static Result buildCamRig(Engine& engine, GameObject& trainRoot) { return buildCamRig(engine, trainRoot, {}); }

    // Depth of the view cameras and of the action camera, which draws over them while both are on.
    static constexpr float kViewDepth = 0.f;
    static constexpr float kActionDepth = 1.f;

    // The cab levers' object names (what the pick compares) and their pivots from the DriveView camera.
    static constexpr const char* kThrottleLeverName = "AccelLiver";
    static constexpr const char* kBrakeLeverName = "BrakeLiver";
    static constexpr Vec3 kThrottleLeverFromSeat{0.25f, -0.45f, 0.9f};
    static constexpr Vec3 kBrakeLeverFromSeat{-0.25f, -0.45f, 0.9f};
    static constexpr const char* kTurnLeverName = "TurnLiver";
    static constexpr Vec3 kTurnLeverFromSeat{0.f, -0.45f, 0.9f};
    static constexpr Vec3 kSpeedDialFromSeat{-0.42f, -0.22f, 1.f};
    // The needle's sweep from its rest at the dial's lower left, clockwise as the driver sees it.
    static constexpr float kNeedleSweep = 240.f;
};

} // namespace ns
