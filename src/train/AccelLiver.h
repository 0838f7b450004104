// The cab throttle lever, grabbed through the "DriverCam" camera. While held, a finger above the grab point
// pushes it forward `speed` degrees a frame, below pulls it back (outside a dead band of 0.02 screen heights);
// the reference point trails the finger very slowly, so holding still off the grab point keeps it moving.
// The throttle is the lever's angle over its range: rotationX / (max - min), posted to the driver's input record
// (DriverInput) while held. Let go, the lever stays where it was and shows the record's throttle whoever moved it
// (AccelValue is fed from the record). Braking drops the lever back to rest and zeroes the throttle.
//
// `enabled` (static) switches every cab throttle off outside the driver view; "RepositionLiver" snaps the
// lever to the controller's Accel and switches it on again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace ns {

class Animator;
class Camera;
class TrainController;

class AccelLiver : public Component {
    NS_MESSAGES(AccelLiver, NS_MSG(RepositionLiver))
    NS_REFS(AccelLiver, NS_REF(Cam), NS_REF(anim), NS_REF(Controller))
public:
    // The throttle the lever stands for, 0..1.
    static float AccelValue;
    // The levers react only while this is true. (Hides Component::enabled(); the component's own flag is
    // still there through the base class.)
    static bool enabled;

    // Degrees per frame while pushed or pulled.
    float speed = 0.1f;
    bool dragging = false;
    // Finger travel since the trailing reference, in screen heights.
    float direction = 0.f;
    Vec3 rotationAxis;
    float firstPos = 0.f;
    float curPos = 0.f;
    // The lever's angle range in degrees (level data).
    float min = 0.f;
    float max = 60.f;
    // Angle about the local x axis from the rest rotation, in degrees.
    float rotationX = 0.f;
    float rot = 0.f;
    Quat originalRotation;
    float initRot = 0.f;
    Ref<TrainController> Controller;
    // The object of the "DriverCam" camera (held by handle: the camera may go before the lever does).
    Ref<GameObject> Cam;
    Ref<Animator> anim;

    AccelLiver() = default;
    AccelLiver(const AccelLiver&) = default;

    void awake() override;
    void start() override;
    void update() override;

    void RepositionLiver();
    // The record's throttle, shown while the lever is not held: it glides to that angle.
    void showThrottle(float throttle);

    // The camera behind Cam, or nullptr.
    Camera* camera() const;
    // rotationX / (max - min); 0 for an empty range.
    float leverValue() const;
    // The rest rotation turned by `angle` degrees about the local x axis.
    Quat poseAt(float angle) const;
    // `angle` reduced modulo 360 (keeping its sign), then clamped to [min, max].
    float clampedAngle(float angle) const;

private:
    void findController();
    // This lever took the pointer's press (it may have been dropped by the brake since).
    bool grabbed_ = false;
    // Fraction of the way to the target a smoothed turn covers this frame; 0 while time stands still.
    float turnFactor(float rate) const;
};

} // namespace ns
