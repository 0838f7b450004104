// An older-style screen text: placed at its object's position in viewport units (0..1 from the bottom-left
// corner) plus pixelOffset in pixels; the colour tints the text; fontSize 0 is the font's own size.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Screen.h"
#include "platform/render/Vec2.h"
#include "platform/ui/TextAnchor.h"

#include <string>

namespace ns {

class OverlayText : public Component {
    NS_COMPONENT(OverlayText)
public:
    std::string text;
    int fontSize = 0;
    Vec2 pixelOffset;
    Color color = Color::white();
    TextAnchor anchor = TextAnchor::UpperLeft;
    std::string font = "DejaVuSans";

    // The anchor point of the text on the screen, in pixels.
    Vec2 screenPosition(const Screen& screen) const;
    Vec2 screenPosition() const { return screenPosition(Screen::of(engine())); }

    // Joins and leaves the engine's UiRegistry.
    void onEnable() override;
    void onDisable() override;
};

} // namespace ns
