// Lets a key press a UI button, for players on a keyboard: while the button is shown and interactable, a
// press of any of its keys runs the button's click, exactly as a click with the pointer does.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/KeyInput.h"

#include <vector>

namespace ns {

class KeyButton : public Component {
    NS_COMPONENT(KeyButton)
public:
    std::vector<Key> keys;

    KeyButton() = default;
    KeyButton(const KeyButton&) = default;

    void update() override;
};

} // namespace ns
