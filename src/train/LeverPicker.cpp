#include "train/LeverPicker.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace ns {

namespace {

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
    auto* world = engine.system<PhysicsWorld>();
    // A lever is only under the finger while its camera is the one on screen.
    if (!cam || !world || !cam->isActiveAndEnabled()) return false;
    const auto hit = world->raycast(cam->screenPointToRay(screenPoint));
    return hit && hit->collider && hit->collider->gameObject().name() == lever.name();
}

} // namespace ns
