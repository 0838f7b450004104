// A trigger volume that removes itself, with everything under it, when the engine first enters it.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class TurnReset : public Component {
    NS_COMPONENT(TurnReset)
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
