/*
 * Runs the click handlers, but only while interactable, active and enabled.
 */
#include "platform/ui/Button.h"

namespace ns {

void Button::onPointerClick(const PointerEvent& event) {
    (void)event;
    if (interactable && isActiveAndEnabled()) onClick.invoke();
}

} // namespace ns
