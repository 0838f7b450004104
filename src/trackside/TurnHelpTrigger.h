// A trigger volume that shows the player's train its own 3D turn sign when the engine enters (only on a
// train that shows helps). No editor fields.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class TurnHelpTrigger : public Component {
    NS_COMPONENT(TurnHelpTrigger)
public:
    TurnHelpTrigger() = default;
    TurnHelpTrigger(const TurnHelpTrigger&) = default;

    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
