/*
 * Keeps a scroll value and a handle size, and shows both through the handle's anchors. Presses and
 * drags pass through setValueFromScreenPoint to setValue, which clamps, snaps, stores, moves the
 * handle and then notifies. setSize moves the handle without notifying.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace ns {

namespace {

float clamp01(float v) {
    return v >= 0.f ? std::min(v, 1.f) : 0.f;
} // NaN -> 0
float& along(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float along(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

} // namespace

void Scrollbar::setValue(float v) {
    v = clamp01(v);
    // With 5 steps, 0.3 * 4 = 1.2 rounds to 1, and 1 / 4 gives 0.25.
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    updateVisuals();
    onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float s) {
    size_ = clamp01(s);
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    if (!handleRect) return;
    int a = axis();
    // The handle can travel only the part it does not cover: value 0.5 with size 0.2 starts at 0.4
    // and ends at 0.6.
    float start = value_ * (1.f - size_);
    if (reversed()) start = 1.f - start - size_;
    Vec2 lo = handleRect->anchorMin, hi = handleRect->anchorMax;
    along(lo, a) = start;
    along(hi, a) = start + size_;
    handleRect->setAnchors(lo, hi);
}

bool Scrollbar::setValueFromScreenPoint(const Vec2& screenPoint) {
    const RectTransform* area = handleRect ? handleRect->parentRect() : nullptr;
    if (!area) area = getComponent<RectTransform>();
    if (!area) return false;
    auto local = area->screenPointToLocalPoint(screenPoint, Screen::of(engine()));
    if (!local) return false;
    Rect r = area->rect();
    int a = axis();
    float len = along(r.size(), a);
    if (len <= 0.f) return false;
    float t = (along(*local, a) - along(r.min(), a)) / len;
    if (reversed()) t = 1.f - t;
    float free = 1.f - size_;
    // Reverses the layout in updateVisuals, taking off half the handle to centre it: t 0.3 with
    // size 0.2 gives 0.2 / 0.8 = 0.25. A handle filling the area has no travel, so the value is 0.
    setValue(free > 0.f ? (t - size_ * 0.5f) / free : 0.f);
    return true;
}

void Scrollbar::onPointerDown(const PointerEvent& event) {
    if (interactable && event.button == PointerButton::Primary) setValueFromScreenPoint(event.position);
}

void Scrollbar::onDrag(const PointerEvent& event) {
    if (interactable && event.button == PointerButton::Primary) setValueFromScreenPoint(event.position);
}

} // namespace ns
