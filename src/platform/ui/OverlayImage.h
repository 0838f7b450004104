// An older-style screen image: its object's position gives the place in viewport units (x, y 0..1 from the
// bottom-left corner of the screen; z orders overlays, higher on top) and pixelInset the pixel rectangle
// whose origin is at that place. The colour's alpha is its opacity.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Screen.h"
#include "platform/render/Vec2.h"

#include <string>

namespace ns {

class OverlayImage : public Component {
    NS_COMPONENT(OverlayImage)
public:
    std::string texture;
    Color color{0.5f, 0.5f, 0.5f, 0.5f};
    Rect pixelInset{0.f, 0.f, 0.f, 0.f};

    // The pixel rectangle on the screen.
    Rect screenRect(const Screen& screen) const;
    Rect screenRect() const { return screenRect(Screen::of(engine())); }
    // Enabled on an active object and the point inside screenRect.
    bool hitTest(const Vec2& screenPoint, const Screen& screen) const;
    bool hitTest(const Vec2& screenPoint) const { return hitTest(screenPoint, Screen::of(engine())); }

    // Joins and leaves the engine's UiRegistry.
    void onEnable() override;
    void onDisable() override;
};

} // namespace ns
