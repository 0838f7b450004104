// Turns a one-finger drag in the driver's-seat view into the look speed of the SmoothMouseLook on the same
// camera. It works as a virtual stick: the speed grows with the finger's distance from an anchor that
// creeps after the finger, so a finger held still lets the turn die down. Lifting the finger asks the look
// to reset unless dontreset is set.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Vec2.h"

namespace ns {

class SmoothMouseLook;

class TouchDragControll : public Component {
    NS_COMPONENT(TouchDragControll)
    NS_REFS(TouchDragControll, NS_REF(mouelook))
public:
    // The look controller of the same object, taken on the first frame.
    Ref<SmoothMouseLook> mouelook;
    bool Dragging = false;
    // Last touch position seen, pixels.
    Vec2 TouchPos;
    // The drag's anchor and the finger, in screen fractions.
    float X1 = 0.f;
    float Y1 = 0.f;
    float X2 = 0.f;
    float Y2 = 0.f;
    // The look speed, each in -kMaxOffset .. kMaxOffset.
    float offsetX = 0.f;
    float offsetY = 0.f;
    bool dontreset = false;

    static constexpr float kMaxOffset = 2.f;
    // Look speed per screen fraction between anchor and finger.
    static constexpr float kGain = 6.f;

    TouchDragControll() = default;
    TouchDragControll(const TouchDragControll&) = default;

    void start() override;
    void update() override;
};

} // namespace ns
