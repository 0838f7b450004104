// The doors and passengers of one coach, for platforms on either side. The coach has doors on both sides;
// "UsePlatformSide" (true: the right) gives the doors of that side their animators, so "OpenDoor" opens only
// them, and moves the coach's passengers and their walking waypoints to that side, so they wait beside it,
// board through it and alight onto the platform there. A coach starts on the left.
//
// Editor fields: leftDoors, rightDoors (objects carrying a Door and its Animator), passengers (objects carrying
// a Passenger; their waypoints are the children of its PathGroup and outPathGroup).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class CoachSides : public Component {
    NS_MESSAGES(CoachSides, NS_MSG(UsePlatformSide))
    NS_REFS(CoachSides, NS_REF(leftDoors), NS_REF(rightDoors), NS_REF(passengers))
public:
    std::vector<Ref<GameObject>> leftDoors;
    std::vector<Ref<GameObject>> rightDoors;
    std::vector<Ref<GameObject>> passengers;

    CoachSides() = default;
    CoachSides(const CoachSides&) = default;

    void awake() override;

    void UsePlatformSide(bool right);
    bool right() const { return right_; }

private:
    void setDoors(const std::vector<Ref<GameObject>>& doors, bool working);
    bool right_ = false;
};

} // namespace ns
