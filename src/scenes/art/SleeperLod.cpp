#include "scenes/art/SleeperLod.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "scenes/art/ArtKit.h"

#include <algorithm>
#include <cmath>

namespace ns {

void SleeperLod::start() {
    slack_ = -1.f;
    drawn_ = ArtKit::drawnIn(engine());
}

void SleeperLod::lateUpdate() {
    if (!drawn_) return;
    // The camera drawn last covers the others: the deepest one on (the registry sorts the live ones by depth,
    // creation order among equals).
    const RenderRegistry* registry = RenderRegistry::find(engine());
    if (!registry) return;
    const std::vector<Camera*>& cameras = registry->camerasByDepth();
    if (cameras.empty()) return;
    const Vec3 at = cameras.back()->transform().position();
    // No chunk can change sides before the camera has gone as far as the nearest one was from its switch.
    if (slack_ >= 0.f && (at - lastAt_).sqrMagnitude() < slack_ * slack_) return;
    float slack = -1.f;
    for (const Chunk& chunk : chunks) {
        GameObject* o = chunk.object.get();
        auto* r = o ? o->getComponent<MeshRenderer>() : nullptr;
        if (!r) continue;
        const float reach = kNear + chunk.radius;
        const float distance2 = (chunk.centre - at).sqrMagnitude();
        const bool near = distance2 < reach * reach;
        if (r->enabled() != near) r->setEnabled(near);
        // A centimetre short of the switch, so rounding never lets a chunk stay on the wrong side.
        const float margin = std::fabs(std::sqrt(distance2) - reach) - 0.01f;
        if (slack < 0.f || margin < slack) slack = std::max(0.f, margin);
    }
    lastAt_ = at;
    slack_ = slack;
}

} // namespace ns
