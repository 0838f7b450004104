// A marker on the front of the player's train. It listens for collisions but does nothing with them: the
// crash rules live in CheckCollisions and Barricade.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class PlayerFrontFront : public Component {
    NS_COMPONENT(PlayerFrontFront)
public:
    PlayerFrontFront() = default;
    PlayerFrontFront(const PlayerFrontFront&) = default;

    void onCollisionEnter(const Collision& collision) override;
};

} // namespace ns
