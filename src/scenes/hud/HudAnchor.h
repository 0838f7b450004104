// Keeps a HUD element at its place from its anchors when the canvas changes size (a resized window, another
// aspect ratio): a RectTransform stores its place relative to its parent's pivot, so an element anchored to
// a corner would otherwise stay where the old corner was.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Vec2.h"

namespace ns {

class HudAnchor : public Component {
    NS_COMPONENT(HudAnchor)
public:
    // The place measured from the anchors, as RectTransform::anchoredPosition.
    Vec2 anchoredPosition;

    HudAnchor() = default;
    HudAnchor(const HudAnchor&) = default;

    void onEnable() override { apply(true); }
    void update() override { apply(false); }
    // Puts the element back at anchoredPosition if its parent's size changed (or always, when forced).
    void apply(bool force);

private:
    Vec2 parentSize_{-1.f, -1.f};
    int screenW_ = -1, screenH_ = -1;
};

} // namespace ns
