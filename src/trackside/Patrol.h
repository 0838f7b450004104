// A walker that paces to and fro between two points. Every frame it steps towards Target (at most Speed
// units per second) and looks at it; once less than kTurnDistance from Target it turns to the other end
// point, so it turns back before each end and never quite reaches it. When splDelay is above 0, half a
// second after the walker wakes its animator switches to that animation state.
//
// Editor fields: Pos1, Pos2 (the end points; without both the walker stands still), Speed, splDelay,
// MyAnimator (read by no rule: the walker plays the animator on its own object). State: Target (a copy of
// Pos2's position at first, then of whichever end it heads for).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace ns {

class Animator;

class Patrol : public Component {
    NS_MESSAGES(Patrol, NS_MSG(SpecialAnim))
    NS_REFS(Patrol, NS_REF(Pos1), NS_REF(Pos2), NS_REF(MyAnimator))
public:
    static constexpr float kTurnDistance = 3.f;
    static constexpr float kSpecialAnimDelay = 0.5f;

    Ref<GameObject> Pos1;
    Ref<GameObject> Pos2;
    Vec3 Target;
    float Speed = 1.f;
    int splDelay = 0;
    Ref<Animator> MyAnimator;

    Patrol() = default;
    Patrol(const Patrol&) = default;

    void awake() override;
    void update() override;

    // The delayed switch to animation state splDelay.
    void SpecialAnim();
};

} // namespace ns
