/*
 * Turns one-finger drags into yaw and pitch around a target and places the camera anew each frame.
 * Touch handling only changes DiffValue, the turn per frame; the later part of lateUpdate adds it
 * to x and y, lets it decay when no drag is held, clamps the angles and derives the position from
 * them. The radius is measured once in start().
 */
#include "frontend/OrbitCamera.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"

#include <algorithm>

namespace ns {

namespace {

// Fractions of the screen make a drag turn the camera equally at any resolution: pixel 960 of 1920
// is 0.5.
Vec3 viewport(const Engine& engine, const Vec2& pixels) {
    const Screen& screen = Screen::of(engine);
    return {pixels.x / static_cast<float>(screen.width()), pixels.y / static_cast<float>(screen.height()), 0.f};
}

} // namespace

void OrbitCamera::start() {
    xSpeed = 600.f;
    ySpeed = 550.f;
    if (GameObject* t = target.get()) distance = Vec3::distance(transform().position(), t->transform().position());
    // The opening drift. In the garage at distance 5 the first frame turns 0.003 * 600 * 5 * 0.05
    // = 0.45 degrees, and with a tenth lost each frame the drift adds up to about 4.5 degrees if
    // no clamp cuts it short.
    DiffValue = TrainSelection ? Vec3{0.003f, -0.005f, 0.f} : Vec3{-0.003f, -0.002f, 0.f};
    const Vec3 angles = transform().localEulerAngles();
    // Euler angles come back as 0..360; the garage clamps expect the signed form.
    x = angles.y > 180.f ? angles.y - 360.f : angles.y;
    // For example 350 becomes -10; left as it was, a yaw of 350 would be clamped to the far end of
    // the garage arc, 30 instead of -8.
    y = angles.x > 180.f ? angles.x - 360.f : angles.x;
}

float OrbitCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

void OrbitCamera::lateUpdate() {
    const float dt = engine().time().deltaTime();
    if (const PointerInput* in = engine().system<PointerInput>()) {
        if (in->touchCount() >= 2) {
            DiffValue = Vec3{};
        } else if (in->touchCount() == 1) {
            const Touch& touch = in->touch(0);
            const Vec3 at = viewport(engine(), touch.position);
            if (touch.beganThisFrame) {
                if (!TrainController::mouseOverUI) {
                    // Starting from the touch point avoids a jump from the last drag's position,
                    // and clearing DiffValue stops any coasting.
                    IniialValue = at;
                    DiffValue = Vec3{};
                    Scroller = true;
                }
            } else if (touch.phase == TouchPhase::Ended) {
                Scroller = false;
            } else if (Scroller && !TrainController::mouseOverUI) {
                const float f = std::min(1.f, 2.f * dt);
                // Moves DiffValue part of the way towards this frame's finger movement, which
                // smooths jitter. At 60 frames a second f is about 0.033; the cap of 1 prevents
                // overshoot on a long frame.
                DiffValue = DiffValue + (at - IniialValue - DiffValue) * f;
                IniialValue = at;
            }
            // A tap that began and ended in one frame leaves no drag behind.
            if (touch.phase == TouchPhase::Ended) Scroller = false;
        }
    }

    GameObject* orbited = target.get();
    if (!orbited) return;
    x += DiffValue.x * xSpeed * distance * 0.05f;
    y += DiffValue.y * ySpeed * distance * 0.05f;
    // A held drag is governed by the smoothing above, so the decay waits for the release.
    if (!Scroller) {
        DiffValue.x -= DiffValue.x * kCoastDecay;
        DiffValue.y -= DiffValue.y * kCoastDecay;
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    Quat rotation;
    Vec3 offset;
    if (TrainSelection) {
        x = ClampAngle(x, kGarageYawMin, kGarageYawMax);
        rotation = Quat::euler(0.f, x, 0.f);
        offset = rotation * Vec3{0.f, 0.f, -distance};
    } else {
        rotation = Quat::euler(y, x, 0.f);
        offset = rotation * Vec3{0.f, 0.f, distance};
    }
    transform().setLocalPosition(orbited->transform().localPosition() + offset);
    transform().lookAt(orbited->transform().position());
}

} // namespace ns
