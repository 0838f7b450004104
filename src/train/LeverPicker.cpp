#include "train/LeverPicker.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <cstdint>

namespace ns {

namespace {

// As far as a hand reaches from the driver's seat, in metres.
constexpr float kReach = 4.f;

GameObject* taggedIn(GameObject& o, const char* tag) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.tag() == tag && o.getComponent<Camera>()) return &o;
    Transform& t = o.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (GameObject* found = taggedIn(t.child(i).gameObject(), tag)) return found;
    return nullptr;
}

} // namespace

GameObject* LeverPicker::findDriverCam(GameObject& lever) {
    // A level holds several trains, and a restart briefly holds two copies of one: the lever's own cab
    // camera is the one it looks through.
    Transform* root = &lever.transform();
    while (root->parent())
        root = root->parent();
    if (GameObject* own = taggedIn(root->gameObject(), "DriverCam")) return own;
    return lever.engine().findWithTag("DriverCam");
}

Camera* LeverPicker::cameraOf(GameObject* o) {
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
    return hit && hit->collider && hit->collider->gameObject().name() == lever.name();
}

} // namespace ns
