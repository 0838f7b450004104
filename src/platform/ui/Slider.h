// A value between minValue and maxValue set by dragging along the slider. The fill rectangle stretches from
// the start to the value and the handle sits at it (both laid out by anchors inside their parents). A press
// or drag puts the value under the pointer, measured across the handle's parent (the sliding area), else the
// fill's parent, else the slider itself. onValueChanged runs whenever the value changes, by pointer or code.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Vec2.h"
#include "platform/ui/HandlerList.h"
#include "platform/ui/PointerHandler.h"

namespace ns {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerHandler {
    NS_COMPONENT(Slider)
    NS_REFS(Slider, NS_REF(fillRect), NS_REF(handleRect))
public:
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    HandlerList<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); notifies when the value changes.
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // These keep the value inside the new range (notifying if it moves).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    // Moves the fill and the handle to the value.
    void updateVisuals();
    // Sets the value from a screen point over the sliding area; false when the point misses its plane.
    bool setValueFromScreenPoint(const Vec2& screenPoint);

    unsigned pointerEvents() const override { return kDown | kDrag; }
    void onPointerDown(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    bool reversed() const {
        return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    }
    int axis() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    }

    float min_ = 0.f;
    float max_ = 1.f;
    bool wholeNumbers_ = false;
    float value_ = 0.f;
};

} // namespace ns
