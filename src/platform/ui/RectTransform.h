// The rectangle of a UI element, laid out inside its parent's rectangle by anchors and a pivot.
//
// The element's place is its object's Transform: localPosition is the pivot relative to the parent's pivot,
// so tweens and code that move the Transform move the element. anchoredPosition is the same place measured
// from the anchor reference point (the anchors' rectangle at the pivot's fraction). The size is the anchors'
// span of the parent's size plus sizeDelta. A Canvas object's rectangle is the canvas itself. Scale and
// rotation of the Transform chain apply to the corners, so a scaled-up button is hit where it is drawn.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Rect.h"
#include "platform/render/Screen.h"
#include "platform/render/Vec2.h"

#include <array>
#include <optional>

namespace ns {

class Canvas;

class RectTransform : public Component {
    NS_COMPONENT(RectTransform)
public:
    Vec2 anchorMin = Vec2::half();
    Vec2 anchorMax = Vec2::half();
    Vec2 pivot = Vec2::half();
    Vec2 sizeDelta{100.f, 100.f};

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(const Vec2& p);
    // Sets both anchors.
    void setAnchors(const Vec2& min, const Vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }

    // Size in the parent's (canvas) units.
    Vec2 size() const;
    // The rectangle in local units, relative to the pivot (the object's origin).
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    // The screen rectangle (pixels from the bottom-left corner) covering the four corners, through the
    // canvas's camera when there is one.
    Rect screenRect(const Screen& screen) const;
    Rect screenRect() const { return screenRect(Screen::of(engine())); }
    bool containsScreenPoint(const Vec2& screenPoint, const Screen& screen) const;
    // The point of this rectangle's plane under a screen point, in local units (relative to the pivot);
    // nothing when the plane is seen edge-on or lies behind the camera.
    std::optional<Vec2> screenPointToLocalPoint(const Vec2& screenPoint, const Screen& screen) const;

    // The nearest Canvas on this object or above it, or nullptr.
    Canvas* canvas() const;
    // The parent's RectTransform, or nullptr.
    RectTransform* parentRect() const;
};

} // namespace ns
