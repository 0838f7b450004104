/*
 * Moves the object directly through its Transform, without consulting the physics world.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Transform.h"

namespace ns {

void CharacterController::Move(const Vec3& motion) {
    transform().setPosition(transform().position() + motion);
    lastMotion_ = motion;
}

} // namespace ns
