/*
 * Works out a UI element's rectangle from its anchors, pivot and parent, and maps it to and from
 * the screen. Sizes are computed on each call by climbing the parents up to a root canvas or to a
 * parent without a RectTransform. The world and screen methods refresh the root canvas before they
 * read transforms, then use its camera if it has one.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace ns {

namespace {

// Climbs from canvas to canvas until one is a root. Each search starts at the parent, because
// getComponentInParent also looks at the object itself and would find the same canvas again. Null
// gives null.
Canvas* rootCanvasOf(Canvas* c) {
    while (c && !c->isRootCanvas()) {
        Transform* up = c->transform().parent();
        c = up ? up->gameObject().getComponentInParent<Canvas>() : nullptr;
    }
    return c;
}

} // namespace

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->gameObject().getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

Vec2 RectTransform::size() const {
    if (auto* c = getComponent<Canvas>(); c && c->isRootCanvas()) return c->size(Screen::of(engine()));
    const RectTransform* parent = parentRect();
    Vec2 parentSize = parent ? parent->size() : Vec2::zero();
    // Anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give a width of 180. With equal
    // anchors the parent drops out and sizeDelta is the size.
    return Vec2::scale(anchorMax - anchorMin, parentSize) + sizeDelta;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    // The pivot is the local origin, so a width of 100 with pivot 0.5 runs from -50 to 50.
    Vec2 min = -Vec2::scale(pivot, s);
    return {min.x, min.y, s.x, s.y};
}

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = transform().localPosition();
    Vec2 ref{0.f, 0.f};
    if (const RectTransform* parent = parentRect()) {
        Rect pr = parent->rect();
        Vec2 anchorPoint{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                         anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
        // A parent 200 wide with pivot 0.5 starts at -100. Anchors 0 and 1 with an own pivot of
        // 0.25 put the reference at -100 + 0.25 * 200 = -50.
        ref = pr.min() + Vec2::scale(anchorPoint, pr.size());
    }
    return Vec2{lp.x, lp.y} - ref;
}

void RectTransform::setAnchoredPosition(const Vec2& p) {
    // Shifting by the difference leaves the anchor reference out of the sum, and z is kept.
    Vec2 delta = p - anchoredPosition();
    Vec3 lp = transform().localPosition();
    transform().setLocalPosition({lp.x + delta.x, lp.y + delta.y, lp.z});
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    if (Canvas* root = rootCanvasOf(canvas())) root->refresh(Screen::of(engine()));
    Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.xMin(), r.yMin(), 0.f}), t.transformPoint({r.xMin(), r.yMax(), 0.f}),
            t.transformPoint({r.xMax(), r.yMax(), 0.f}), t.transformPoint({r.xMax(), r.yMin(), 0.f})};
}

Rect RectTransform::screenRect(const Screen& screen) const {
    Canvas* root = rootCanvasOf(canvas());
    if (root) root->refresh(screen);
    auto corners = worldCorners();
    // The bounds start inside out so that the first corner sets both. A rotated element gets the
    // upright box around its corners.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vec3& c : corners) {
        Vec3 s = root ? root->worldToScreenPoint(c, screen) : c;
        lo = {std::fmin(lo.x, s.x), std::fmin(lo.y, s.y)};
        hi = {std::fmax(hi.x, s.x), std::fmax(hi.y, s.y)};
    }
    return Rect::fromCorners(lo, hi);
}

bool RectTransform::containsScreenPoint(const Vec2& screenPoint, const Screen& screen) const {
    // An element shrunk to nothing (scale 0 on its chain) covers no point at all; mapping a point back into
    // it would divide by that 0.
    const Vec3 scale = transform().lossyScale();
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
    std::optional<Vec2> local = screenPointToLocalPoint(screenPoint, screen);
    return local && rect().contains(*local);
}

std::optional<Vec2> RectTransform::screenPointToLocalPoint(const Vec2& screenPoint, const Screen& screen) const {
    Canvas* root = rootCanvasOf(canvas());
    if (root) root->refresh(screen);
    Camera* cam = root ? root->eventCamera() : nullptr;
    const Transform& t = transform();
    Vec3 origin, dir;
    if (cam) {
        Ray ray = cam->screenPointToRay(screenPoint, screen);
        origin = ray.origin;
        dir = ray.direction;
    } else {
        // Overlay: world x, y are pixels; look straight along +Z onto the element's plane.
        origin = {screenPoint.x, screenPoint.y, 0.f};
        dir = Vec3::forward();
    }
    Vec3 normal = t.forward();
    float denom = Vec3::dot(dir, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::fabs(denom) < 1e-6f) return std::nullopt;
    float dist = Vec3::dot(t.position() - origin, normal) / denom;
    // Only a camera has a behind. An overlay ray starts at z 0, so an element at negative z is
    // still hit.
    if (cam && dist < 0.f) return std::nullopt;
    Vec3 local = t.inverseTransformPoint(origin + dir * dist);
    return Vec2{local.x, local.y};
}

} // namespace ns
