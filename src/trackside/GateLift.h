// Raises a level crossing's gates again once the player's whole train has cleared the road (on the crossing's
// HornZone object, whose gates the train's approach lowered): as soon as the back of the last coach is
// Clearance metres past the road, both arms swing up in LiftSeconds, quick enough to stand open before a road
// car released behind the train reaches them. A train brought back before the crossing (a save-point
// restart) lowers them again on its way, and they rise again behind it.
#pragma once

#include "platform/core/ChildComponents.h"
#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

namespace ns {

class BoxCollider;

class GateLift : public Component {
    NS_COMPONENT(GateLift)
public:
    static constexpr float kLiftSeconds = 1.f;
    // Euler z of a raised arm.
    static constexpr float kUp = 90.f;

    // The road's centre on the line and the line's direction of travel there (editor data).
    Vec3 Crossing;
    Vec3 Along = Vec3::forward();
    float Clearance = 2.f;

    GateLift() = default;
    GateLift(const GateLift&) = default;

    void lateUpdate() override;

    // Metres the back of the controller's train is past the road (negative: not yet past); nothing to say
    // without a train.
    bool trainRearPast(float& metres) const;

private:
    bool lifting_ = false;
    mutable ChildComponents<BoxCollider> boxes_; // the train's vehicle boxes, looked at every frame
};

} // namespace ns
