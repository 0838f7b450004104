// Keeps its object facing the world's forward axis (0, 0, 1) every frame, whatever its parent does: a
// sign or a figure that must never turn.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class DummyLook : public Component {
    NS_COMPONENT(DummyLook)
public:
    void update() override;
};

} // namespace ns
