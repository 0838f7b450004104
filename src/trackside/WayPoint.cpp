/*
 * Takes the first child's transform as CamRef, or null when childless.
 */
#include "trackside/WayPoint.h"

#include "platform/core/GameObject.h"

namespace ns {

void WayPoint::awake() {
    CamRef = transform().childCount() > 0 ? &transform().child(0) : nullptr;
}

} // namespace ns
