// A mover that follows a target: every frame it moves towards the target's current world position by at
// most `speed` units per second. Used for vehicles queued behind a road car.
//
// Editor fields: Target (without it the mover stands), speed; from, to and loop are read by no rule.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class AIUsingMoveTo : public Component {
    NS_COMPONENT(AIUsingMoveTo)
    NS_REFS(AIUsingMoveTo, NS_REF(Target), NS_REF(from), NS_REF(to))
public:
    Ref<GameObject> Target;
    float speed = 20.f;
    Ref<GameObject> from;
    Ref<GameObject> to;
    bool loop = false;

    AIUsingMoveTo() = default;
    AIUsingMoveTo(const AIUsingMoveTo&) = default;

    void update() override;
};

} // namespace ns
