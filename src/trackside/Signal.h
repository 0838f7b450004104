// One signal post beside the player's line. "Stop" (from an Activator AiTrainTrigger, when another train is
// sent across) shows the red lamp, arms the fine zone beyond the post and lowers the barrier arm; "Go" (from
// the CrossTrigger the other train's rear passes) shows green, disarms the zone and raises the arm again.
// The arm turns to a world z angle of 0 (closed) or 90 (open) over 5 s.
//
// Editor fields: RedLight, GreenLight, FineTrigger (the zone carrying the FineTrigger component), Gate. Any
// of them may be missing; that step is skipped. On load the red lamp goes out; the others stay as built.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class Signal : public Component {
    NS_MESSAGES(Signal, NS_MSG(Stop), NS_MSG(Go))
    NS_REFS(Signal, NS_REF(RedLight), NS_REF(GreenLight), NS_REF(FineTrigger), NS_REF(Gate))
public:
    static constexpr float kGateSeconds = 5.f;
    static constexpr float kClosedAngle = 0.f;
    static constexpr float kOpenAngle = 90.f;

    Ref<GameObject> RedLight;
    Ref<GameObject> GreenLight;
    Ref<GameObject> FineTrigger;
    Ref<GameObject> Gate;

    Signal() = default;
    Signal(const Signal&) = default;

    void awake() override;

    void Stop();
    void Go();

    // Whether the red lamp is lit: what a driver looking down the line sees.
    bool showsStop() const;

private:
    void set(bool stop);
};

} // namespace ns
