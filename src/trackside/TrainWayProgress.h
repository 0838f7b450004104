// On the player's train: moves the route camera to the camera place of the last waypoint the train passed.
// Only the camera's position changes; its rotation stays as set in the scene. Waypoints passed out of order
// jump the camera to the one passed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ns {

class WayPoint;
class WayPointContainer;

class TrainWayProgress : public Component {
    NS_COMPONENT(TrainWayProgress)
    NS_REFS(TrainWayProgress, NS_REF(WayCamera), NS_REF(WC))
public:
    // Index of the last waypoint passed.
    int curPoint = 0;
    Ref<GameObject> WayCamera;
    Ref<WayPointContainer> WC;
    int TotalPoints = 0;

    TrainWayProgress() = default;
    TrainWayProgress(const TrainWayProgress&) = default;

    void start() override;
    void onTriggerEnter(Collider& other) override;

private:
    void moveCamera(const WayPoint& wp);
};

} // namespace ns
