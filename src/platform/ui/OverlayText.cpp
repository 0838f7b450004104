/*
 * Places a text by viewport position plus a pixel offset and keeps it registered while enabled.
 */
#include "platform/ui/OverlayText.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiRegistry.h"

namespace ns {

Vec2 OverlayText::screenPosition(const Screen& screen) const {
    Vec3 p = transform().position();
    return {p.x * static_cast<float>(screen.width()) + pixelOffset.x,
            p.y * static_cast<float>(screen.height()) + pixelOffset.y};
}

void OverlayText::onEnable() {
    UiRegistry::of(engine()).overlays.add(*this);
}

void OverlayText::onDisable() {
    // Does nothing when the engine no longer has a registry.
    if (auto* r = engine().system<UiRegistry>()) r->overlays.remove(*this);
}

} // namespace ns
