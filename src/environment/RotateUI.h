// Spins a decoration about its own forward axis by a fixed step each frame (so the spin follows the frame
// rate, not the clock or the time scale).
#pragma once

#include "platform/core/Component.h"

namespace ns {

class RotateUI : public Component {
    NS_COMPONENT(RotateUI)
public:
    // Degrees per frame.
    float speed = 0.f;

    RotateUI() = default;
    RotateUI(const RotateUI&) = default;

    void update() override;
};

} // namespace ns
