// A standing character: when it wakes, the animator on its own object is set to the animation state
// initAnim ("CurAnim"; no "Transit": the state shows the next time something fires it).
//
// Editor fields: initAnim. State: Anim (the animator of its own object, nullptr without one).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class Animator;

class Civilian : public Component {
    NS_COMPONENT(Civilian)
    NS_REFS(Civilian, NS_REF(Anim))
public:
    Ref<Animator> Anim;
    int initAnim = 0;

    Civilian() = default;
    Civilian(const Civilian&) = default;

    void awake() override;
};

} // namespace ns
