/*
 * Gives the renderer its own material once, then sets that material's texture offset each frame; a
 * null rend turns update() into a no-op.
 */
#include "environment/OffseMover.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

#include <memory>

namespace ns {

void OffseMover::start() {
    rend = getComponent<MeshRenderer>();
    if (!rend || !rend->material) {
        engine().log().error("OffseMover on \"" + gameObject().name() + "\" has no renderer with a material");
        rend = nullptr;
        return;
    }
    rend->material = std::make_shared<Material>(*rend->material);
}

void OffseMover::update() {
    if (!rend || !rend->material) return;
    // Computed afresh from the time rather than added up, so no rounding error gathers: 3 s at
    // -0.5 gives -1.5.
    rend->material->mainTextureOffset = {engine().time().time() * scrollSpeed, 0.f};
}

} // namespace ns
