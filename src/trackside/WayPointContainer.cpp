/*
 * Rebuilds the list from the direct children at wake.
 */
#include "trackside/WayPointContainer.h"

#include "platform/core/GameObject.h"
#include "trackside/WayPoint.h"

namespace ns {

void WayPointContainer::awake() {
    WayPoints.clear();
    for (std::size_t i = 0; i < transform().childCount(); ++i)
        if (auto* wp = transform().child(i).gameObject().getComponent<WayPoint>()) {
            // The size before the push is the next index, so children without a WayPoint leave no
            // gap.
            wp->wpIndex = int(WayPoints.size());
            WayPoints.push_back(wp);
        }
}

} // namespace ns
