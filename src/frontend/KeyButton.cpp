/*
 * Each frame, the first listed key that went down decides: it clicks the object's Button at most
 * once, and later keys are ignored.
 */
#include "frontend/KeyButton.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace ns {

void KeyButton::update() {
    const KeyInput* in = engine().system<KeyInput>();
    if (!in) return;
    for (Key k : keys) {
        if (!in->keyDown(k)) continue;
        if (auto* button = getComponent<Button>(); button && button->interactable && button->isActiveAndEnabled())
            button->onClick.invoke();
        return;
    }
}

} // namespace ns
