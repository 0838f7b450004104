#include "platform/ui/OverlayText.h"

#include "platform/core/Engine.h"

namespace ns {

Vec2 OverlayText::screenPosition(const Screen& screen) const {
    Vec3 p = transform().position();
    return {p.x * static_cast<float>(screen.width()) + pixelOffset.x,
            p.y * static_cast<float>(screen.height()) + pixelOffset.y};
}

} // namespace ns
