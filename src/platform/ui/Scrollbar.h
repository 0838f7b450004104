// A scroll bar: value 0..1 is where the handle sits along the sliding area (the handle's parent), size 0..1
// how much of it the handle covers. Dragging centres the handle on the pointer. numberOfSteps > 1 snaps the
// value to that many evenly spaced positions.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Vec2.h"
#include "platform/ui/HandlerList.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Slider.h"

namespace ns {

class RectTransform;

class Scrollbar : public Component, public PointerHandler {
    NS_COMPONENT(Scrollbar)
    NS_REFS(Scrollbar, NS_REF(handleRect))
public:
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> handleRect;
    int numberOfSteps = 0;
    HandlerList<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    float size() const { return size_; }
    void setSize(float s);

    void updateVisuals();
    bool setValueFromScreenPoint(const Vec2& screenPoint);

    unsigned pointerEvents() const override { return kDown | kDrag; }
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;

private:
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    int axis() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    }

    float value_ = 0.f;
    float size_ = 0.2f;
};

} // namespace ns
