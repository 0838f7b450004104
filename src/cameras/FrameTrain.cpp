#include "cameras/FrameTrain.h"

#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace ns {

namespace {

constexpr int kFovSteps = 12;
constexpr int kPullSteps = 40;
constexpr float kPullStep = 1.15f;

} // namespace

void FrameTrain::onEnable() {
    // A new shot: the trigger has just put the camera where it films from.
    pulledBack_ = 0.f;
    placed_ = transform().position();
    lastSet_ = placed_;
}

std::vector<Vec3> FrameTrain::trainCorners(const Engine& engine) {
    ChildComponents<BoxCollider> boxes;
    std::vector<Vec3> out;
    trainCorners(engine, boxes, out);
    return out;
}

void FrameTrain::trainCorners(const Engine& engine, ChildComponents<BoxCollider>& boxes, std::vector<Vec3>& out) {
    out.clear();
    const TrainController* c = TrainController::instance;
    if (!c || !c->TrainOnTrack.objectId().valid()) return;
    for (BoxCollider* box : boxes.of(engine, c->TrainOnTrack.objectId())) {
        // The vehicle bodies: solid boxes on rigid bodies (not the engine's trigger, not the wheel sets).
        if (box->isTrigger() || !box->gameObject().getComponent<Rigidbody>()) continue;
        const Transform& t = box->gameObject().transform();
        const Vec3 h = box->size() * 0.5f;
        for (int k = 0; k < 8; ++k) {
            const Vec3 local{box->center().x + (k & 1 ? h.x : -h.x), box->center().y + (k & 2 ? h.y : -h.y),
                             box->center().z + (k & 4 ? h.z : -h.z)};
            out.push_back(t.transformPoint(local));
        }
    }
}

bool FrameTrain::holds(const Camera& camera, const std::vector<Vec3>& points, float margin) {
    std::vector<Vec3> viewport;
    return holds(camera, points, margin, viewport);
}

bool FrameTrain::holds(const Camera& camera, const std::vector<Vec3>& points, float margin,
                       std::vector<Vec3>& viewport) {
    camera.worldToViewportPoints(points, Screen::of(camera.engine()), viewport);
    for (const Vec3& v : viewport)
        if (v.z <= camera.nearClipPlane || v.x < margin || v.x > 1.f - margin || v.y < margin || v.y > 1.f - margin)
            return false;
    return true;
}

void FrameTrain::lateUpdate() {
    auto* camera = getComponent<Camera>();
    if (!camera || !camera->enabled()) return;
    trainCorners(engine(), boxes_, corners_);
    const std::vector<Vec3>& corners = corners_;
    if (corners.empty()) return;
    // Moved by someone else since the last frame (the route camera to its next place): film from there.
    if ((transform().position() - lastSet_).magnitude() > 0.01f) {
        placed_ = transform().position();
        pulledBack_ = 0.f;
    }
    Vec3 lo = corners.front(), hi = corners.front();
    for (const Vec3& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    Vec3 away = placed_ - centre;
    if (away.magnitude() < 0.5f) away = Vec3::up();
    away = away.normalized();

    // Step back (only ever further within one shot, so the picture does not pump) until the widest view holds
    // the train, then narrow the view as far as it still does.
    camera->fieldOfView = maxFieldOfView;
    for (int i = 0; i <= kPullSteps; ++i) {
        transform().setPosition(placed_ + away * pulledBack_);
        transform().lookAt(centre);
        if (holds(*camera, corners, margin, viewport_)) break;
        pulledBack_ = std::max(2.f, pulledBack_ * kPullStep);
    }
    float wide = maxFieldOfView, narrow = minFieldOfView;
    for (int i = 0; i < kFovSteps; ++i) {
        camera->fieldOfView = (wide + narrow) * 0.5f;
        (holds(*camera, corners, margin, viewport_) ? wide : narrow) = camera->fieldOfView;
    }
    camera->fieldOfView = wide;
    lastSet_ = transform().position();
}

} // namespace ns
