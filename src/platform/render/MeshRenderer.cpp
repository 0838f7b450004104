/*
 * Lists mesh renderers in the engine's RenderRegistry while they are enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderRegistry.h"

namespace ns {

void MeshRenderer::onEnable() {
    RenderRegistry::of(engine()).meshRenderers.add(*this);
}

void MeshRenderer::onDisable() {
    // Without a registry there is no list to leave.
    if (auto* r = engine().system<RenderRegistry>()) r->meshRenderers.remove(*this);
}

} // namespace ns
