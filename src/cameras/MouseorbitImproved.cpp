/*
 * Turns pointer drags into a yaw and pitch about the target, then places the camera from them in
 * each late update. Input is handled before the target is checked, so a drag is still tracked
 * while there is no target, but the camera stays put.
 */
#include "cameras/MouseorbitImproved.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <string>

namespace ns {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

} // namespace

void MouseorbitImproved::start() {
    const Vec3 angles = transform().eulerAngles();
    // The names cross over: x is the yaw, a turn about the y axis, and y is the pitch.
    x = angles.y;
    y = angles.x;
    rigidbody = getComponent<Rigidbody>();
    // Keeps physics from turning the body against the rotation set in lateUpdate.
    if (rigidbody) rigidbody->setConstraints(rigidbody->constraints() | RigidbodyConstraints::FreezeRotation);
    CanMove = true;
}

Vec3 MouseorbitImproved::ConvertToViewport(const Vec2& position) const {
    const Screen& screen = Screen::of(engine());
    return {position.x / static_cast<float>(screen.width()), position.y / static_cast<float>(screen.height()), 0.f};
}

float MouseorbitImproved::ClampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

void MouseorbitImproved::lateUpdate() {
    const float dt = engine().time().deltaTime();
    if (const PointerInput* in = engine().system<PointerInput>()) {
        if (in->mouseButtonDown(PointerInput::kPrimary) && CanMove && !TrainController::mouseOverUI) {
            // Taking the start point from the press itself keeps the first step at zero, so the
            // view does not jump.
            IniialValue = ConvertToViewport(in->mousePosition());
            Scroller = true;
            DiffValue = Vec3{};
            engine().log().info(std::string("MouseOver") + (TrainController::mouseOverUI ? "True" : "False"));
        }
        if (in->mouseButtonUp(PointerInput::kPrimary)) {
            Scroller = false;
        } else if (Scroller) {
            const Vec3 now = ConvertToViewport(in->mousePosition());
            const float t = std::clamp(3.f * dt, 0.f, 1.f);
            // Moves the smoothed motion part of the way to this frame's motion: at dt = 0.1 the
            // share is 0.3.
            DiffValue = DiffValue + (now - IniialValue - DiffValue) * t;
            IniialValue = now;
        }
    }

    GameObject* orbited = target.get();
    if (!orbited) return;
    // With speed 120 and distance 5 the factor is 12, so a motion of 0.5 turns the yaw by 6
    // degrees.
    x += DiffValue.x * xSpeed * distance * 0.02f;
    if (Scroller) {
        y += DiffValue.y * ySpeed * distance * 0.02f;
    } else {
        // Per frame, not per second: the glide after a release fades over the same number of frames anywhere.
        DiffValue.x = lerp(DiffValue.x, 0.f, kGlideDecay);
        DiffValue.y = lerp(DiffValue.y, 0.f, kGlideDecay);
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);

    const Transform& t = orbited->transform();
    const Quat rotation = Quat::euler(y, x, 0.f);
    const Vec3 centre = t.position();
    // The offset starts from the target's own forward, so the orbit turns with the target. At zero
    // yaw and pitch the camera is in front of it, looking back.
    const Vec3 position = rotation * (t.forward() * distance) + centre;
    transform().setPosition(position);
    transform().setRotation(Quat::lookRotation(centre - position));
}

} // namespace ns
