/*
 * Reparents its object once, at start; without a Target the parent stays unchanged.
 */
#include "cameras/DriverView.h"

#include "platform/core/Engine.h"

namespace ns {

void DriverView::start() {
    if (GameObject* target = Target.get()) transform().setParent(&target->transform(), true);
}

} // namespace ns
