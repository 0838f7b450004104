// The fine zone behind a signal: the player's engine collider entering it is fined 100 XP once
// ("Signal Crossed "-100XP", red), after which the component removes itself and the zone charges nothing
// more this level. The zone is armed by activating its object (its signal does so while it shows stop)
// and disarmed by deactivating it. No editor fields.
#pragma once

#include "platform/core/Component.h"

namespace ns {

class FineTrigger : public Component {
    NS_COMPONENT(FineTrigger)
public:
    static constexpr int kFineXP = -100;
    static constexpr const char* kFineMsg = "Signal Crossed \"-100XP";

    FineTrigger() = default;
    FineTrigger(const FineTrigger&) = default;

    void onTriggerEnter(Collider& other) override;

private:
    // Fined already; the component goes at the end of the frame, later steps of that frame charge nothing.
    bool spent_ = false;
};

} // namespace ns
