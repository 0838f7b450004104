/*
 * Adds speed to the rotation on each update: 2 makes 120 degrees after 60 frames.
 */
#include "environment/RotateUI.h"

#include "platform/core/Transform.h"

namespace ns {

void RotateUI::update() {
    transform().rotate(Vec3::forward(), speed);
}

} // namespace ns
