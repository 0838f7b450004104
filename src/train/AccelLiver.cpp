/*
 * Turns a drag on the lever into a throttle value and a smoothed rotation. Each update keeps one
 * order: post the angle reached last frame, let the brake cancel the drag, read the pointer, then
 * turn the lever. rotationX is the target angle that dragging, braking, showThrottle and
 * RepositionLiver write; the visible rotation slerps towards it, except in RepositionLiver, which
 * sets it at once. AccelValue and enabled are static and shared by all levers, while dragging and
 * grabbed_ belong to one.
 */
#include "train/AccelLiver.h"

#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"
#include "train/DriverInput.h"
#include "train/LeverPicker.h"
#include "train/TrainSelfControll.h"

#include <algorithm>
#include <cmath>

namespace ns {

float AccelLiver::AccelValue = 0.f;
bool AccelLiver::enabled = true;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("AccelLiver", [] {
    AccelLiver::AccelValue = 0.f;
    AccelLiver::enabled = true;
});

namespace {
// Finger travel that moves the lever, in screen heights.
constexpr float kDeadBand = 0.02f;
// How much of the gap to the finger the reference point closes each frame.
constexpr float kTrail = 0.001f;
constexpr float kDragTurnRate = 0.1f;
constexpr float kReleaseTurnRate = 0.3f;
} // namespace

void AccelLiver::awake() {
    enabled = true;
    dragging = false;
    // The rest pose must be taken before update turns the lever: poseAt builds every later pose
    // from it, so rounding errors do not add up from frame to frame.
    const Transform& t = transform();
    rotationAxis = t.right();
    originalRotation = t.localRotation();
    initRot = originalRotation.x;
    findController();
    Cam = LeverPicker::findDriverCam(gameObject());
    anim = gameObject().getComponent<Animator>();
    rotationX = 0.f;
}

void AccelLiver::start() {
    if (!Controller) findController();
    if (!camera()) Cam = LeverPicker::findDriverCam(gameObject());
}

void AccelLiver::findController() {
    GameObject* gm = engine().find("GameManager");
    Controller = gm ? gm->getComponent<TrainController>() : nullptr;
}

Camera* AccelLiver::camera() const {
    return LeverPicker::cameraOf(Cam);
}

float AccelLiver::leverValue() const {
    const float range = max - min;
    return range != 0.f ? rotationX / range : 0.f;
}

Quat AccelLiver::poseAt(float angle) const {
    return originalRotation * Quat::angleAxis(angle, Vec3::right());
}

// The remainder is taken before the clamp: with a range of 0 to 60, 370 becomes 10 rather than 60,
// and -10 becomes 0.
float AccelLiver::clampedAngle(float angle) const {
    return std::clamp(std::fmod(angle, 360.f), min, max);
}

// At a smoothed frame time of 1/60 s and time scale 1 the result equals rate, so a dragged lever
// closes a tenth of the gap per frame. The test also keeps a zero scale out of the division.
float AccelLiver::turnFactor(float rate) const {
    const float scale = engine().time().timeScale();
    if (!(scale > 0.f)) return 0.f;
    return engine().time().smoothDeltaTime() * rate * 60.f / scale;
}

// The inverse of leverValue: an Accel of 0.5 over a range of 0 to 60 gives 30 degrees. Without a
// controller the lever goes to 0.
void AccelLiver::RepositionLiver() {
    const float accel = Controller ? Controller->Accel : 0.f;
    rotationX = accel * (max - min);
    AccelValue = leverValue();
    transform().setLocalRotation(poseAt(rotationX));
    enabled = true;
}

// Ignored during a drag so that the recorded throttle cannot pull the target away from the hand.
void AccelLiver::showThrottle(float throttle) {
    if (dragging) return;
    rotationX = clampedAngle(throttle * (max - min));
}

void AccelLiver::update() {
    TrainController* c = Controller;
    DriverInput* record = c ? c->getComponent<DriverInput>() : nullptr;
    if (!enabled) {
        // Switched off mid-drag (a stop ended in another view): the hand lets go.
        if (grabbed_) {
            grabbed_ = dragging = false;
            TrainController::mouseOverUI = false;
            if (record) record->grabPointer(false);
        }
        return;
    }

    // The throttle follows the angle the lever reached last frame.
    if (dragging) {
        AccelValue = leverValue();
        if (record)
            record->holdThrottle(DriverInput::Source::CabLever, AccelValue);
        else if (c)
            c->Accel = AccelValue;
    }

    // The brake clears dragging but keeps grabbed_, so the later release of the same press still
    // resets mouseOverUI and frees the record's pointer. The lever does not follow that finger
    // again until a new press.
    if (c && c->Breaking) {
        // The brake drops the lever and cuts the throttle; the lever glides back to rest.
        dragging = false;
        direction = 0.f;
        AccelValue = 0.f;
        c->Accel = 0.f;
        rotationX = 0.f;
    }

    const auto* input = engine().system<PointerInput>();
    const float height = float(Screen::of(engine()).height());
    if (input) {
        const float pointerY = input->mousePosition().y / height;
        if (input->mouseButtonDown(PointerInput::kPrimary) &&
            LeverPicker::picked(engine(), camera(), gameObject(), input->mousePosition())) {
            // Both points start at the finger, so the press itself moves nothing.
            firstPos = curPos = pointerY;
            direction = 0.f;
            dragging = true;
            grabbed_ = true;
            if (c) c->Breaking = false;
            TrainController::mouseOverUI = true;
            if (record) {
                record->releaseHaltBrake();
                record->grabPointer(true);
            }
        }
        if (input->mouseButton(PointerInput::kPrimary) && dragging) {
            curPos = pointerY;
            direction = curPos - firstPos;
            // Runs after direction is computed; a gap of 0.1 screen heights shrinks by 0.0001 in
            // one frame.
            firstPos += (curPos - firstPos) * kTrail;
        }
        // Only the press this lever took ends here: a release elsewhere leaves the HUD's flag alone.
        if (input->mouseButtonUp(PointerInput::kPrimary) && grabbed_) {
            grabbed_ = false;
            dragging = false;
            direction = 0.f;
            TrainController::mouseOverUI = false;
            if (record) record->grabPointer(false);
        }
    }

    if (!dragging) {
        // Not held: the lever shows the record's throttle.
        transform().setLocalRotation(
            Quat::slerp(transform().localRotation(), poseAt(rotationX), turnFactor(kReleaseTurnRate)));
        return;
    }
    // The size of direction does not matter beyond the dead band: at the default speed of 0.1,
    // going from 0 to 60 degrees takes about 600 frames.
    if (direction > kDeadBand)
        rotationX += speed;
    else if (direction < -kDeadBand)
        rotationX -= speed;
    if (c) c->Breaking = false;
    rotationX = clampedAngle(rotationX);
    transform().setLocalRotation(
        Quat::slerp(transform().localRotation(), poseAt(rotationX), turnFactor(kDragTurnRate)));
    // The activeSelf test keeps the hint from being dismissed again on every dragged frame.
    if (c && c->CurLevel == 1 && c->Scon) {
        GameObject* hint = c->Scon->AccelHelp.get();
        if (hint && hint->activeSelf()) c->Scon->AccelHelper3D(false);
    }
}

} // namespace ns
