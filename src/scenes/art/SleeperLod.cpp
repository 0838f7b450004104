#include "scenes/art/SleeperLod.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace ns {

void SleeperLod::start() {
    cameras_.clear();
    for (Camera* c : engine().findObjectsOfType<Camera>(true))
        cameras_.push_back(c->gameObject().id());
}

void SleeperLod::lateUpdate() {
    // The camera drawn last covers the others: the deepest one on.
    const Camera* eye = nullptr;
    for (ObjectId id : cameras_) {
        const GameObject* o = engine().resolve(id);
        if (!o || !o->activeInHierarchy()) continue;
        const auto* c = o->getComponent<Camera>();
        if (c && c->enabled() && (!eye || c->depth >= eye->depth)) eye = c;
    }
    if (!eye) return;
    const Vec3 at = eye->transform().position();
    for (const Chunk& chunk : chunks) {
        GameObject* o = engine().resolve(chunk.object);
        auto* r = o ? o->getComponent<MeshRenderer>() : nullptr;
        if (!r) continue;
        const float reach = kNear + chunk.radius;
        const bool near = (chunk.centre - at).sqrMagnitude() < reach * reach;
        if (r->enabled() != near) r->setEnabled(near);
    }
}

} // namespace ns
