#include "platform/ui/OverlayImage.h"

#include "platform/core/Engine.h"

namespace ns {

Rect OverlayImage::screenRect(const Screen& screen) const {
    Vec3 p = transform().position();
    return {p.x * static_cast<float>(screen.width()) + pixelInset.x,
            p.y * static_cast<float>(screen.height()) + pixelInset.y, pixelInset.width, pixelInset.height};
}

bool OverlayImage::hitTest(const Vec2& screenPoint, const Screen& screen) const {
    return isActiveAndEnabled() && screenRect(screen).contains(screenPoint);
}

} // namespace ns
