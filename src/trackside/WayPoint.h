// One waypoint of the route camera: a trigger volume, child of a WayPointContainer. Its first child, taken
// when the scene loads, is where the route camera stands while this is the last waypoint passed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ns {

class Transform;

class WayPoint : public Component {
    NS_COMPONENT(WayPoint)
    NS_REFS(WayPoint, NS_REF(CamRef))
public:
    // Index in the container, set by the container.
    int wpIndex = 0;
    Ref<Transform> CamRef;

    WayPoint() = default;
    WayPoint(const WayPoint&) = default;

    void awake() override;
};

} // namespace ns
