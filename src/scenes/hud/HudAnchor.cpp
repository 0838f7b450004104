#include "scenes/hud/HudAnchor.h"

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace ns {

void HudAnchor::apply(bool force) {
    // Parents are laid out from the screen: while its size stays, so do theirs (checked every frame).
    const Screen& screen = Screen::of(engine());
    if (!force && screen.width() == screenW_ && screen.height() == screenH_) return;
    screenW_ = screen.width();
    screenH_ = screen.height();
    auto* rect = getComponent<RectTransform>();
    if (!rect) return;
    const RectTransform* parent = rect->parentRect();
    const Vec2 size = parent ? parent->size() : Vec2::zero();
    if (!force && size == parentSize_) return;
    parentSize_ = size;
    rect->setAnchoredPosition(anchoredPosition);
}

} // namespace ns
