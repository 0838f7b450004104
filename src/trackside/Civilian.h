// A standing character: when it wakes, the animator on its own object is set to the animation state
// initAnim ("CurAnim"; no "Transit": the state shows the next time something fires it).
//
// Editor fields: initAnim. State: Anim (the animator of its own object, nullptr without one).
#pragma once

#include "platform/core/Component.h"

namespace ns {

class Animator;

class Civilian : public Component {
    NS_COMPONENT(Civilian)
public:
    Animator* Anim = nullptr;
    int initAnim = 0;

    Civilian() = default;
    Civilian(const Civilian&) = default;

    void awake() override;
    void remap(const CloneMap& map) override;
};

} // namespace ns
