// The orbit camera: circles its target while the player drags, in the late phase after the target has
// moved for the frame. After release the yaw keeps gliding, losing 6 % of its speed each frame, while the
// pitch stops at once. A drag cannot start while the pointer is on a marked HUD element or a control.
#pragma once

#include "cameras/CamController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/render/Vec2.h"

namespace ns {

class Rigidbody;

class MouseorbitImproved : public CamController {
    NS_MESSAGES_DERIVED(MouseorbitImproved, CamController)
    NS_REFS(MouseorbitImproved, NS_REF(target), NS_REF(rigidbody))
public:
    // The orbited object.
    Ref<GameObject> target;
    float distance = 5.f;
    float xSpeed = 120.f;
    float ySpeed = 120.f;
    float yMinLimit = -20.f;
    float yMaxLimit = 80.f;
    float distanceMin = 0.5f;
    float distanceMax = 15.f;
    // Current yaw and pitch of the orbit, degrees.
    float x = 0.f;
    float y = 0.f;
    // Pointer position on the previous frame and the smoothed motion per frame, in screen fractions.
    Vec3 IniialValue;
    Vec3 DiffValue;
    bool Scroller = false;
    bool CanMove = false;
    Ref<Rigidbody> rigidbody;

    // Share of the glide's speed kept from one frame to the next is 1 - kGlideDecay.
    static constexpr float kGlideDecay = 0.06f;

    MouseorbitImproved() = default;
    MouseorbitImproved(const MouseorbitImproved&) = default;

    void start() override;
    void lateUpdate() override;

    // (x / screen width, y / screen height, 0) for a pointer position in pixels.
    Vec3 ConvertToViewport(const Vec2& position) const;
    // Brings the angle once into -360 .. 360 (from below first, then from above), then clamps it.
    static float ClampAngle(float angle, float min, float max);
};

} // namespace ns
