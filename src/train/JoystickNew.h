// An on-screen stick that walks a character (not the train): the knob follows the finger within a square
// of half-side Radious around its rest point, and its offset walks and turns the character; let go, the knob
// springs back and the character stands.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Vec2.h"
#include "platform/ui/PointerHandler.h"

namespace ns {

class CharacterController;

class JoystickNew : public Component, public PointerHandler {
    NS_COMPONENT(JoystickNew)
    NS_REFS(JoystickNew, NS_REF(button), NS_REF(Chare))
public:
    // The knob's object.
    Ref<GameObject> button;
    Vec2 initPos;
    float Radious = 0.f;
    Ref<CharacterController> Chare;
    float xValue = 0.f;
    float yValue = 0.f;
    bool active = false;

    // How far the character walks per frame at a full deflection, and how fast the knob follows.
    static constexpr float kStep = 0.05f;
    static constexpr float kFollow = 50.f;

    JoystickNew() = default;
    JoystickNew(const JoystickNew&) = default;

    void awake() override;
    void update() override;

    unsigned pointerEvents() const override { return kDown; }
    void onPointerDown(const PointerEvent&) override { OnPointerDown(); }
    void OnPointerDown() { active = true; }

private:
    void present(int state) const;
};

} // namespace ns
