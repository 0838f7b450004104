/*
 * Recomputes the text's size and offset from the current screen size on each late update, so a
 * resize is followed; a missing OverlayText is logged once, then skipped.
 */
#include "environment/ScaleFonts.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/OverlayText.h"

namespace ns {

void ScaleFonts::start() {
    if (!getComponent<OverlayText>())
        engine().log().error("ScaleFonts on \"" + gameObject().name() + "\" has no OverlayText to scale");
}

void ScaleFonts::lateUpdate() {
    auto* text = getComponent<OverlayText>();
    if (!text) return;
    const Screen& screen = Screen::of(engine());
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    // A ratio of 0 or less leaves the font size alone; otherwise 1085 / 10 gives 108, the fraction
    // dropped.
    if (ratio > 0.f) text->fontSize = static_cast<int>(w / ratio);
    text->pixelOffset = {offset.x * w, offset.y * h};
}

} // namespace ns
