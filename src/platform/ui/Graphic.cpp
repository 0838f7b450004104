/*
 * Looks up a graphic's rectangle and canvas on demand, and lets a pointer hit it only when both
 * exist and it is enabled as a raycast target.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ns {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

bool Graphic::canBeHit() const {
    if (!raycastTarget || !isActiveAndEnabled() || !rectTransform()) return false;
    const Canvas* c = canvas();
    return c && c->isActiveAndEnabled();
}

} // namespace ns
