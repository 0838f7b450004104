// A trigger volume that shows the player's train its own 3D brake sign when the engine enters (only on a
// train that shows helps). No editor fields.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class BreakHelpTrigger : public Component {
    NS_COMPONENT(BreakHelpTrigger)
public:
    BreakHelpTrigger() = default;
    BreakHelpTrigger(const BreakHelpTrigger&) = default;

    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
