/*
 * Adds the look speed to yaw and pitch totals, clamps them, builds a target rotation from them and
 * originalRotation, and eases the local rotation towards it every frame. awake has to run first,
 * since it records the rotation that both update and ResetRotation start from.
 */
#include "cameras/SmoothMouseLook.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/ui/PointerInput.h"
#include "train/DriverInput.h"

#include <algorithm>
#include <cmath>

namespace ns {

void SmoothMouseLook::awake() {
    MobileControll = true;
    myTransform = &transform();
    originalRotation = transform().localRotation();
    sensitivityAmt = sensitivity;
}

void SmoothMouseLook::update() {
    const Time& time = engine().time();
    const float ts = time.timeScale();
    const float sdt = time.smoothDeltaTime();
    // A zero time scale must not get past here, because the blend factor below divides by ts. The
    // negated tests also turn away NaN.
    if (!(ts > 0.f) || !(sdt > 0.f)) return;

    if (!TrainController::mouseOverUI && !DriverInput::pointerHeld(engine())) {
        rotationX += offsetX * sensitivityAmt * SenXMult * ts;
        rotationY += offsetY * sensitivityAmt * SenYMult * ts;
    }
    if (const PointerInput* in = engine().system<PointerInput>()) {
        if (in->mouseButtonUp(PointerInput::kPrimary)) ResetRotation();
        if (in->mouseButtonUp(PointerInput::kSecondary)) ResetRotation();
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);

    // Both turns about the starting axes: yaw about its up, pitch about its left (a positive offset looks up).
    const Quat target =
        originalRotation * Quat::angleAxis(rotationX, Vec3::up()) * Quat::angleAxis(rotationY, Vec3{-1.f, 0.f, 0.f});
    // Dividing by ts cancels slow motion: with smoothSpeed 0.35, sdt 1/60 at ts 1 gives 0.35, and
    // sdt 1/120 at ts 0.5 gives 0.35 too.
    const Quat turned = Quat::slerp(transform().localRotation(), target, smoothSpeed * sdt * 60.f / ts);
    const Vec3 e = turned.eulerAngles();
    // Roll is forced to zero so that the blend cannot leave the view tilted sideways.
    transform().setLocalEulerAngles({e.x, e.y, 0.f});
}

void SmoothMouseLook::ResetRotation() {
    if (!AutoReset) return;
    offsetX = offsetY = 0.f;
    rotationX = rotationY = 0.f;
    transform().setLocalRotation(originalRotation);
}

float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
    // fmod stays strictly between -360 and 360, so the default yaw limits never bite: 365 wraps to
    // 5 instead of stopping at 360.
    return std::clamp(std::fmod(angle, 360.f), min, max);
}

} // namespace ns
