#include "scenes/hud/HudAnchor.h"

#include "platform/ui/RectTransform.h"

namespace ns {

void HudAnchor::apply(bool force) {
    auto* rect = getComponent<RectTransform>();
    if (!rect) return;
    const RectTransform* parent = rect->parentRect();
    const Vec2 size = parent ? parent->size() : Vec2::zero();
    if (!force && size == parentSize_) return;
    parentSize_ = size;
    rect->setAnchoredPosition(anchoredPosition);
}

} // namespace ns
