/*
 * Overwrites the world rotation each frame, cancelling any inherited turn.
 */
#include "trackside/DummyLook.h"

#include "platform/core/Transform.h"

namespace ns {

void DummyLook::update() {
    transform().setRotation(Quat::lookRotation(Vec3::forward(), Vec3::up()));
}

} // namespace ns
