/*
 * Holds a value within a range and keeps the fill and handle anchors in step with it. The value
 * setters and pointer events all end in set, which clamps, stops if nothing changed, stores,
 * updates the visuals and only then notifies. Handlers therefore see the new value and layout.
 */
#include "platform/ui/Slider.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ns {

namespace {

float& along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float along(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

float Slider::clampValue(float v) const {
    // The range may run backwards, but std::clamp needs its low bound first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (!(v == v)) v = lo; // not a number
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    float next = clampValue(v);
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A backward one works: min 10, max 0 and value 4 give -6
    // / -10 = 0.6.
    if (max_ == min_) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f));
}

void Slider::setMinValue(float v) {
    min_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (fillRect) {
        Vec2 lo = fillRect->anchorMin, hi = fillRect->anchorMax;
        // Reversed, the fill grows from the far end: t 0.3 spans 0.7 to 1.
        along(lo, a) = reversed() ? 1.f - t : 0.f;
        along(hi, a) = reversed() ? 1.f : t;
        // The place is kept relative to the anchors, so the fill follows its new span.
        const Vec2 at = fillRect->anchoredPosition();
        fillRect->setAnchors(lo, hi);
        fillRect->setAnchoredPosition(at);
    }
    if (handleRect) {
        Vec2 lo = handleRect->anchorMin, hi = handleRect->anchorMax;
        // Both anchors meet at one point, so the handle's length along the axis comes from its
        // sizeDelta alone.
        along(lo, a) = along(hi, a) = reversed() ? 1.f - t : t;
        // Read before the anchors change, as it is measured from them. Setting it again afterwards
        // carries the handle along.
        const Vec2 at = handleRect->anchoredPosition();
        handleRect->setAnchors(lo, hi);
        handleRect->setAnchoredPosition(at);
    }
}

bool Slider::setValueFromScreenPoint(const Vec2& screenPoint) {
    const RectTransform* area = nullptr;
    if (handleRect) area = handleRect->parentRect();
    if (!area && fillRect) area = fillRect->parentRect();
    if (!area) area = getComponent<RectTransform>();
    if (!area) return false;
    auto local = area->screenPointToLocalPoint(screenPoint, Screen::of(engine()));
    if (!local) return false;
    Rect r = area->rect();
    int a = axis();
    float len = along(r.size(), a);
    if (len <= 0.f) return false;
    // Local points are measured from the pivot, so the area's start is taken off: in a 200 wide
    // area with pivot 0.5, x -50 gives (-50 + 100) / 200 = 0.25. Drags past an end stay at that
    // end.
    float t = std::clamp((along(*local, a) - along(r.min(), a)) / len, 0.f, 1.f);
    setNormalizedValue(reversed() ? 1.f - t : t);
    return true;
}

void Slider::onPointerDown(const PointerEvent& event) {
    if (interactable && event.button == PointerButton::Primary) setValueFromScreenPoint(event.position);
}

void Slider::onDrag(const PointerEvent& event) {
    if (interactable && event.button == PointerButton::Primary) setValueFromScreenPoint(event.position);
}

} // namespace ns
