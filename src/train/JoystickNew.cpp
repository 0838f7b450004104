/*
 * Moves a knob after the pointer and walks and turns a character by the knob's offset. awake
 * stores the rest point and radius that update measures from. A press on the stick sets active,
 * and update clears it once the button is up.
 */
#include "train/JoystickNew.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace ns {

void JoystickNew::awake() {
    if (GameObject* knob = button.get()) {
        const Vec3 p = knob->transform().position();
        initPos = {p.x, p.y};
    }
    if (auto* rt = getComponent<RectTransform>()) Radious = rt->rect().xMax();
}

void JoystickNew::present(int state) const {
    if (!Chare) return;
    if (auto* anim = Chare->getComponent<Animator>()) anim->setInteger("Present", state);
}

void JoystickNew::update() {
    GameObject* knob = button.get();
    if (!knob) return;
    Transform& t = knob->transform();
    const Vec3 at = t.position();
    // A frame of 0.01 seconds covers half the remaining way; from 0.02 seconds on the clamp lands
    // the knob on its target without overshooting.
    const float follow = std::clamp(engine().time().deltaTime() * kFollow, 0.f, 1.f);
    const auto* input = engine().system<PointerInput>();
    if (input && input->mouseButton(PointerInput::kPrimary) && active) {
        const Vec2 finger = input->mousePosition();
        const Vec2 target{std::clamp(finger.x, initPos.x - Radious, initPos.x + Radious),
                          std::clamp(finger.y, initPos.y - Radious, initPos.y + Radious)};
        const Vec2 now = Vec2::lerp({at.x, at.y}, target, follow);
        t.setPosition({now.x, now.y, at.z});
        if (Radious > 0.f) {
            // With a rest point of 200 and a radius of 100, a knob at 150 gives -0.5. The y value
            // has its sign turned.
            xValue = (now.x - initPos.x) / Radious;
            yValue = (initPos.y - now.y) / Radious;
        }
        const Vec3 move{yValue, 0.f, xValue};
        if (Chare) {
            Chare->Move(move * kStep);
            if (move.magnitude() > 0.f) Chare->transform().setRotation(Quat::lookRotation(move, Vec3::up()));
        }
        present(1);
        return;
    }
    const Vec2 now = Vec2::lerp({at.x, at.y}, initPos, follow);
    t.setPosition({now.x, now.y, at.z});
    // A later press elsewhere then leaves the knob alone.
    active = false;
    present(2);
}

} // namespace ns
