// A key for a UI button, so every screen plays from the keyboard alone: pressing the key clicks the button,
// exactly as a finger would, while the button is on screen (its object active, not shrunk to nothing) and
// interactable, and not covered by a panel drawn over it. Put it on the Button's object; the caption can name
// the key (keyLabel()).
#pragma once

#include "platform/core/Component.h"
#include "platform/input/KeyInput.h"

#include <string>

namespace ns {

class ButtonKey : public Component {
    NS_COMPONENT(ButtonKey)
public:
    Key key = Key::Unknown;
    // A second key for the same button (Enter and Space, say); Unknown for none.
    Key alternate = Key::Unknown;

    ButtonKey() = default;
    ButtonKey(const ButtonKey&) = default;

    void update() override;
    // Whether a press of the key would click the button now.
    bool reachable() const;
    // "[Enter]" style: what the caption shows.
    std::string keyLabel() const;
};

} // namespace ns
