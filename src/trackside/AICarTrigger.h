// A trigger volume that releases road vehicles when the player's engine (the collider named
// "EngineCollider") enters it: each of Cars, in order, is switched on and, if it carries a DummyAICar, sent
// "StartMoving". Every later entry does the same again, restarting the cars from their first waypoint.
//
// Editor fields: Cars (missing entries are skipped).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class AICarTrigger : public Component {
    NS_COMPONENT(AICarTrigger)
    NS_REFS(AICarTrigger, NS_REF(Cars))
public:
    std::vector<Ref<GameObject>> Cars;

    AICarTrigger() = default;
    AICarTrigger(const AICarTrigger&) = default;

    void onTriggerEnter(Collider& other) override;
};

} // namespace ns
