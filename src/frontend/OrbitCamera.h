// The garage camera: one finger swings it sideways round the locomotive within a 38-degree arc (in garage
// mode), the swing coasting to a stop after release; a second finger stops it at once. It opens with a slow
// drift that dies out. Runs in the late phase, after the screen has changed what it shows.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace ns {

class Rigidbody;

class OrbitCamera : public Component {
    NS_COMPONENT(OrbitCamera)
    NS_REFS(OrbitCamera, NS_REF(target), NS_REF(rigidbody))
public:
    // The point circled and looked at.
    Ref<GameObject> target;
    float distance = 5.f;
    float xSpeed = 105.f;
    float ySpeed = 100.f;
    float yMinLimit = -20.f;
    float yMaxLimit = 80.f;
    float distanceMin = 0.5f;
    float distanceMax = 15.f;
    Ref<Rigidbody> rigidbody;
    // Yaw and pitch, degrees.
    float x = 0.f;
    float y = 0.f;
    // The pointer at the previous frame of a drag, and the smoothed movement per frame (viewport units).
    Vec3 IniialValue;
    Vec3 DiffValue;
    bool Scroller = false;
    Vec3 tempLook;
    Vec3 temp;
    // Garage mode: yaw only, clamped to kGarageYawMin..kGarageYawMax.
    bool TrainSelection = false;

    static constexpr float kGarageYawMin = -8.f;
    static constexpr float kGarageYawMax = 30.f;
    // Share of the coasting turn lost each frame after a release.
    static constexpr float kCoastDecay = 0.1f;

    OrbitCamera() = default;
    OrbitCamera(const OrbitCamera&) = default;

    void start() override;
    void lateUpdate() override;

    // Once into -360..360 (from below first, then from above), then clamped.
    static float ClampAngle(float angle, float min, float max);
};

} // namespace ns
