/*
 * Records the index of each waypoint touched and copies the position of its CamRef to the camera.
 */
#include "trackside/TrainWayProgress.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "trackside/WayPoint.h"
#include "trackside/WayPointContainer.h"

namespace ns {

void TrainWayProgress::moveCamera(const WayPoint& wp) {
    GameObject* cam = WayCamera.get();
    if (cam && wp.CamRef) cam->transform().setPosition(wp.CamRef->position());
}

// Done in start because the container and the waypoints fill WayPoints and CamRef in their own
// awake.
void TrainWayProgress::start() {
    curPoint = 0;
    if (WC && !WC->WayPoints.empty() && WC->WayPoints.front()) moveCamera(*WC->WayPoints.front());
}

void TrainWayProgress::onTriggerEnter(Collider& other) {
    auto* wp = other.gameObject().getComponent<WayPoint>();
    if (!wp) return;
    curPoint = wp->wpIndex;
    moveCamera(*wp);
}

} // namespace ns
