/*
 * Places an image by viewport position plus a pixel inset and keeps it registered while enabled.
 */
#include "platform/ui/OverlayImage.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiRegistry.h"

namespace ns {

Rect OverlayImage::screenRect(const Screen& screen) const {
    Vec3 p = transform().position();
    // On an 800 pixel wide screen, x 0.5 with inset -50 gives 350.
    return {p.x * static_cast<float>(screen.width()) + pixelInset.x,
            p.y * static_cast<float>(screen.height()) + pixelInset.y, pixelInset.width, pixelInset.height};
}

bool OverlayImage::hitTest(const Vec2& screenPoint, const Screen& screen) const {
    return isActiveAndEnabled() && screenRect(screen).contains(screenPoint);
}

void OverlayImage::onEnable() {
    UiRegistry::of(engine()).overlays.add(*this);
}

void OverlayImage::onDisable() {
    // The registry may already be gone, leaving nothing to leave.
    if (auto* r = engine().system<UiRegistry>()) r->overlays.remove(*this);
}

} // namespace ns
