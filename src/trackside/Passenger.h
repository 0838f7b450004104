// One walking character of the player's train, a child of a coach so it rides along. "StepIn" walks it
// from where it stands along its boarding waypoints and hides its model at the end; 2 s after the walk
// starts it tells the level controller that the doors can be closed. "StepOut" walks it out along its
// alighting waypoints. "Reposition" puts it back, visible and standing, where it stood when it woke.
//
// Walks are tweens in the coach's coordinates, so they keep going inside a moving train.
//
// Editor fields: PathGroup and outPathGroup (objects whose children, in child order, are the boarding and
// alighting waypoints; each needs at least one), Child (the visible model with the Animator), StepoutDelay.
// State: Path, stepOutPath, initPosition, initRotaion, Anim (all taken when the passenger wakes).
// The animator has the integer "CurAnim" (0 standing, 1 walking) and the trigger "Transit".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

#include <vector>

namespace ns {

class Animator;

class Passenger : public Component {
    NS_MESSAGES(Passenger, NS_MSG(StepIn), NS_MSG(StepOut), NS_MSG(Reposition), NS_MSG(showClose), NS_MSG(HideChild))
    NS_REFS(Passenger, NS_REF(Path), NS_REF(stepOutPath), NS_REF(PathGroup), NS_REF(outPathGroup), NS_REF(Child),
            NS_REF(Anim))
public:
    static constexpr float kBoardSeconds = 14.f;
    static constexpr float kBoardDelay = 0.6f;
    static constexpr float kAlightSeconds = 12.f;
    static constexpr float kShowCloseDelay = 2.f;

    Ref<GameObject> PathGroup;
    Ref<GameObject> outPathGroup;
    std::vector<Ref<GameObject>> Path;
    std::vector<Ref<GameObject>> stepOutPath;
    Vec3 initPosition;
    Vec3 initRotaion;
    Ref<GameObject> Child;
    float StepoutDelay = 1.f;
    Ref<Animator> Anim;

    Passenger() = default;
    Passenger(const Passenger&) = default;

    void awake() override;

    void StepIn();
    void StepOut();
    void Reposition();
    // The door button turns into the close button.
    void showClose();
    // End of a walk: the model goes.
    void HideChild();

private:
    std::vector<Ref<GameObject>> waypointsOf(GameObject* g, const char* field) const;
    // The waypoints' current places in the coordinates of this passenger's parent.
    std::vector<Vec3> localPoints(const std::vector<Ref<GameObject>>& waypoints) const;
    // Boarding starts from where the passenger stands; alighting from the first waypoint.
    void walk(const std::vector<Vec3>& points, bool fromCurrent, float seconds, float delay);
    void setAnim(int curAnim);
    void showChild(bool shown);
};

} // namespace ns
