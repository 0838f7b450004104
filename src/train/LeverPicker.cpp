#include "train/LeverPicker.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace ns {

namespace {

// As far as a hand reaches from the driver's seat, in metres.
constexpr float kReach = 4.f;

const GameObject* taggedIn(const GameObject& o, const char* tag) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.tag() == tag && o.getComponent<Camera>()) return &o;
    const Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (const GameObject* found = taggedIn(t.child(i).gameObject(), tag)) return found;
    return nullptr;
}

} // namespace

ObjectId LeverPicker::findDriverCam(const GameObject& lever) {
    // A level holds several trains, and a restart briefly holds two copies of one: the lever's own cab
    // camera is the one it looks through.
    const Transform* root = &lever.transform();
    while (root->parent())
        root = root->parent();
    if (const GameObject* own = taggedIn(root->gameObject(), "DriverCam")) return own->id();
    if (const GameObject* any = lever.engine().findWithTag("DriverCam")) return any->id();
    return {};
}

Camera* LeverPicker::cameraOf(const Engine& engine, ObjectId camObject) {
    GameObject* o = engine.resolve(camObject);
    return o ? o->getComponent<Camera>() : nullptr;
}

bool LeverPicker::picked(const Engine& engine, const Camera* cam, const GameObject& lever, Vec2 screenPoint) {
    // A lever is only under the finger while its camera is the one on screen.
    if (!cam || !cam->isActiveAndEnabled()) return false;
    const Ray ray = cam->screenPointToRay(screenPoint);
    auto* world = engine.system<PhysicsWorld>();
    if (!world) return false;
    // Only the cab controls' own layer: a track-side trigger the cab is standing in (a station's zones, a
    // horn zone) would otherwise take every press before the lever it surrounds.
    const auto hit = world->raycast(ray, kReach, 1u << std::uint32_t(lever.layer()));
    const bool other = hit && hit->collider && hit->collider->gameObject().name() != lever.name();
    // The handle's box where it is drawn now: the physics world places a moving train's trigger boxes where
    // the train was a step ago, a hand's width off a thin handle at speed.
    if (const auto* box = lever.getComponent<BoxCollider>()) {
        const std::optional<float> at = throughBox(ray, lever.transform(), *box);
        return at && !(other && hit->distance < *at);
    }
    return hit && !other;
}

std::optional<float> LeverPicker::throughBox(const Ray& ray, const Transform& t, const BoxCollider& box) {
    // The ray in the box's own frame, scale included, then the slab test.
    const Vec3 o = t.inverseTransformPoint(ray.origin) - box.center();
    const Vec3 d = t.inverseTransformVector(ray.direction);
    const Vec3 half = box.size() * 0.5f;
    const float length = ray.direction.magnitude();
    if (!(length > 0.f)) return std::nullopt;
    // A point o + s d of the box's frame is origin + s direction in the world: the reach bounds s alike.
    float near = 0.f, far = kReach / length;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < 1e-9f) {
            if (std::fabs(os[i]) > hs[i]) return std::nullopt;
            continue;
        }
        float a = (-hs[i] - os[i]) / ds[i], b = (hs[i] - os[i]) / ds[i];
        if (a > b) std::swap(a, b);
        near = std::max(near, a);
        far = std::min(far, b);
        if (near > far) return std::nullopt;
    }
    return near * length;
}

} // namespace ns
