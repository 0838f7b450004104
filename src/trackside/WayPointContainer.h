// The route camera's waypoints: when the scene loads it collects the WayPoint of each of its children, in
// child order, and numbers them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace ns {

class WayPoint;

class WayPointContainer : public Component {
    NS_COMPONENT(WayPointContainer)
    NS_REFS(WayPointContainer, NS_REF(WayPoints))
public:
    std::vector<Ref<WayPoint>> WayPoints;

    WayPointContainer() = default;
    WayPointContainer(const WayPointContainer&) = default;

    void awake() override;
};

} // namespace ns
