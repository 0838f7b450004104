// The look-around of a view camera: turns the look speed it is fed (offsetX, offsetY, written by the
// TouchDragControll of the same camera) into a smooth head turn about the camera's starting axes, held
// within its yaw and pitch limits, and springs back to the starting rotation on release when AutoReset is
// set. It keeps pace with slow motion and stands still while the game is paused.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Quat.h"
#include "platform/core/Ref.h"

namespace ns {

class Transform;

class SmoothMouseLook : public Component {
    NS_MESSAGES(SmoothMouseLook, NS_MSG(ResetRotation))
    NS_REFS(SmoothMouseLook, NS_REF(myTransform))
public:
    float sensitivity = 2.f;
    // Replaced by sensitivity when the scene loads.
    float sensitivityAmt = 4.f;
    // Limits of the yaw and pitch offsets from the starting rotation, in degrees.
    float minimumX = -360.f;
    float maximumX = 360.f;
    float minimumY = -85.f;
    float maximumY = 85.f;
    // Accumulated yaw and pitch offsets, in degrees.
    float rotationX = 0.f;
    float rotationY = 0.f;
    float smoothSpeed = 0.35f;
    // The local rotation the camera had when the scene loaded.
    Quat originalRotation;
    Ref<Transform> myTransform;
    float SenXMult = 1.f;
    float SenYMult = 1.f;
    // Look speed input.
    float offsetX = 0.f;
    float offsetY = 0.f;
    bool MobileControll = false;
    // Whether ResetRotation acts.
    bool AutoReset = false;

    SmoothMouseLook() = default;
    SmoothMouseLook(const SmoothMouseLook&) = default;

    void awake() override;
    void update() override;

    // With AutoReset: no speed, no offsets, and the starting rotation at once.
    void ResetRotation();

    // The angle reduced modulo 360 keeping its sign, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);
};

} // namespace ns
