// A trigger volume before a junction: the engine entering it shows the level controller's turn arrow.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class TurnIndicator : public Component {
    NS_COMPONENT(TurnIndicator)
public:
    bool isLeft = false;

    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
