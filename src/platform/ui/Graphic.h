// Base of the drawn UI elements (Image, Text): a colour and whether the element catches pointers. The
// EventSystem hits only graphics that are raycast targets, enabled and on active objects, whatever their
// alpha (an invisible image still blocks what is under it, as it does when drawn).
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

namespace ns {

class Canvas;
class RectTransform;

class Graphic : public Component {
    NS_COMPONENT(Graphic)
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Drawn as held down although no pointer presses it (a key holds the button it stands for).
    bool shownPressed = false;

    // The element's rectangle (nullptr when its object has no RectTransform, so it cannot be hit).
    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Enabled, active, a raycast target and under an enabled canvas.
    bool canBeHit() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

} // namespace ns
