// A junction's trigger volume: keeps one branch's colliders on and the other's off. While the engine
// collider is inside, a turn request of the level controller sets the branch and disarms the junction.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class Transform;

class TurnManager : public Component {
    NS_COMPONENT(TurnManager)
    NS_REFS(TurnManager, NS_REF(LeftTrack), NS_REF(RightTrack))
public:
    Ref<Transform> LeftTrack;
    Ref<Transform> RightTrack;
    bool DefaultLeft = false;
    bool TargetisLeft = false;

    TurnManager() = default;
    TurnManager(const TurnManager&) = default;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;

    // Colliders of the chosen branch on, of the other off.
    void setBranch(bool left);

private:
    void decide(Collider& other);
};

} // namespace ns
