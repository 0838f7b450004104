// On the player's engine collider: reads the scoring volumes the engine runs into. A "SpeedZone" sets the
// HUD speed limit (and leaves its sign board standing); an "XPTrigger" marker pays +5 (+10 after level
// 10) for a speed within the limit + 1 and fines 8 above it. Each zone and marker counts once: it is
// switched off when passed.
//
// State: Cont, the level controller, taken from its instance when the collider wakes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class TrainController;

class EngineCollision : public Component {
    NS_COMPONENT(EngineCollision)
    NS_REFS(EngineCollision, NS_REF(Cont))
public:
    static constexpr int kOverLimitXP = -8;
    static constexpr int kWithinLimitXP = 5;
    static constexpr int kWithinLimitLateXP = 10;
    // From this level on a marker kept within the limit pays kWithinLimitLateXP.
    static constexpr int kLateLevelsAfter = 10;

    Ref<TrainController> Cont;

    EngineCollision() = default;
    EngineCollision(const EngineCollision&) = default;

    void awake() override;
    void onTriggerEnter(Collider& other) override;

    // What an XP marker pays at a whole-number speed.
    static int markerXP(int speed, int speedLimit, int level);

private:
    // The live controller (kept in Cont); nullptr when there is none.
    TrainController* controller();
};

} // namespace ns
