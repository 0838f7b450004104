/*
 * Converts points between world space, the viewport (0 to 1 across the camera's rectangle) and
 * screen pixels, and builds rays through screen points. The conversions rest on pixelRect, which
 * also yields the aspect, and on halfExtent, the half size of the view. World conversions and rays
 * run checkProjection first, so an unusable camera throws instead of producing infinities. In
 * points that carry a z, it is the depth along the camera's forward axis. Cameras enter the
 * engine's RenderRegistry when enabled and leave it when disabled, and the static lookups read
 * from there.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Quat.h"
#include "platform/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

Rect Camera::pixelRect(const Screen& screen) const {
    float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    // The viewport is clipped to the screen, as a renderer would draw it.
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // Clamping the far edge, not the width, keeps the visible part: x -0.25 with width 0.5 gives 0
    // to 0.25.
    float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

float Camera::aspect(const Screen& screen) const {
    Rect r = pixelRect(screen);
    return r.height > 0.f ? r.width / r.height : 0.f;
}

void Camera::checkProjection(const Screen& screen) const {
    const auto who = [this] { return "Camera on \"" + gameObject().name() + "\""; };
    Rect r = pixelRect(screen);
    // The negated comparisons here and below also reject NaN.
    if (!(r.width > 0.f && r.height > 0.f)) throw std::invalid_argument(who() + ": empty viewport rectangle");
    if (orthographic) {
        if (!(orthographicSize > 0.f))
            throw std::invalid_argument(who() + ": orthographicSize " + std::to_string(orthographicSize) +
                                        " is not positive");
    } else if (!(fieldOfView > 0.f && fieldOfView < 180.f)) {
        throw std::invalid_argument(who() + ": fieldOfView " + std::to_string(fieldOfView) + " is outside (0, 180)");
    }
}

Vec2 Camera::halfExtent(const Screen& screen) const {
    float a = aspect(screen);
    // In perspective this is the half height at depth 1, so users scale it by depth: 60 degrees
    // gives about 0.577, or 5.77 at depth 10.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDeg2Rad);
    return {halfH * a, halfH};
}

namespace {

// A point in the camera's frame to the viewport, `half` the view's half extents.
Vec3 toViewport(const Vec3& p, Vec2 half, bool orthographic) {
    float sx = half.x, sy = half.y;
    if (!orthographic) {
        // Keep the division finite for a point in the camera's plane.
        float z = std::fabs(p.z) < 1e-6f ? std::copysign(1e-6f, p.z) : p.z;
        // A negative z flips the signs, so a point behind the camera comes out mirrored; callers
        // must look at the returned z.
        sx *= z;
        sy *= z;
    }
    // With an orthographic half height of 5, y 2.5 maps to 0.75. The original z is returned, not
    // the nudged one.
    return {p.x / sx * 0.5f + 0.5f, p.y / sy * 0.5f + 0.5f, p.z};
}

} // namespace

Vec3 Camera::worldToViewportPoint(const Vec3& world, const Screen& screen) const {
    checkProjection(screen);
    const Transform& t = transform();
    // Only position and rotation are undone; the transform's scale plays no part.
    return toViewport(t.rotation().inverse() * (world - t.position()), halfExtent(screen), orthographic);
}

void Camera::worldToViewportPoints(const std::vector<Vec3>& world, const Screen& screen, std::vector<Vec3>& out) const {
    checkProjection(screen);
    const Transform& t = transform();
    const Quat inverse = t.rotation().inverse();
    const Vec3 at = t.position();
    const Vec2 half = halfExtent(screen);
    out.resize(world.size());
    for (std::size_t i = 0; i < world.size(); ++i)
        out[i] = toViewport(inverse * (world[i] - at), half, orthographic);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, const Screen& screen) const {
    Vec3 v = worldToViewportPoint(world, screen);
    Vec2 s = viewportToScreenPoint({v.x, v.y}, screen);
    return {s.x, s.y, v.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport, const Screen& screen) const {
    checkProjection(screen);
    Vec2 half = halfExtent(screen);
    float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    // Perspective offsets grow with depth, so at z 0 every viewport point lands on the camera's
    // position.
    float scale = orthographic ? 1.f : viewport.z;
    Vec3 local{nx * half.x * scale, ny * half.y * scale, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vec3 Camera::screenToWorldPoint(const Vec3& screenPoint, const Screen& screen) const {
    Vec2 v = screenToViewportPoint({screenPoint.x, screenPoint.y}, screen);
    return viewportToWorldPoint({v.x, v.y, screenPoint.z}, screen);
}

Vec2 Camera::screenToViewportPoint(const Vec2& screenPoint, const Screen& screen) const {
    Rect r = pixelRect(screen);
    // This method does not call checkProjection, so an empty rectangle must be handled here.
    return {r.width > 0.f ? (screenPoint.x - r.x) / r.width : 0.f,
            r.height > 0.f ? (screenPoint.y - r.y) / r.height : 0.f};
}

Vec2 Camera::viewportToScreenPoint(const Vec2& viewport, const Screen& screen) const {
    Rect r = pixelRect(screen);
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height};
}

Ray Camera::screenPointToRay(const Vec2& screenPoint, const Screen& screen) const {
    checkProjection(screen);
    Vec2 v = screenToViewportPoint(screenPoint, screen);
    Vec2 half = halfExtent(screen);
    float nx = v.x * 2.f - 1.f, ny = v.y * 2.f - 1.f;
    const Transform& t = transform();
    Quat rot = t.rotation();
    Ray ray;
    if (orthographic) {
        // Orthographic rays are parallel: the screen point shifts the origin, while the direction
        // stays the same.
        ray.origin = t.position() + rot * Vec3{nx * half.x, ny * half.y, nearClipPlane};
        ray.direction = (rot * Vec3::forward()).normalized();
    } else {
        // Left at z 1 until the origin is computed, so scaling by nearClipPlane lands exactly on
        // the near plane; normalizing earlier would pull off-centre origins short of it.
        Vec3 dir{nx * half.x, ny * half.y, 1.f};
        ray.origin = t.position() + rot * (dir * nearClipPlane);
        ray.direction = (rot * dir).normalized();
    }
    return ray;
}

std::vector<Camera*> Camera::allCameras(const Engine& engine) {
    if (const RenderRegistry* r = RenderRegistry::find(engine)) return r->camerasByDepth();
    return {};
}

Camera* Camera::main(const Engine& engine) {
    const RenderRegistry* r = RenderRegistry::find(engine);
    return r ? r->mainCamera() : nullptr;
}

void Camera::onEnable() {
    RenderRegistry::of(engine()).cameras.add(*this);
}

void Camera::onDisable() {
    // Unlike onEnable, this accepts a missing registry and then does nothing.
    if (auto* r = engine().system<RenderRegistry>()) r->cameras.remove(*this);
}

} // namespace ns
