/*
 * Passes a joint's enable, disable and destroy callbacks on to the PhysicsWorld, which makes the
 * state_ record at the first enable and builds the constraint in a later sync.
 */
#include "platform/physics/Joint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ns {

Joint::Joint() = default;
Joint::~Joint() = default;
// state_ is not copied: a copy starts without a constraint and gets its own record when enabled.
Joint::Joint(const Joint& other)
    : Component(other), connectedBody(other.connectedBody), anchor(other.anchor),
      enableCollision(other.enableCollision) {}

bool Joint::isInWorld() const {
    return state_ && state_->constraint;
}

void Joint::onEnable() {
    auto* world = engine().system<PhysicsWorld>();
    if (!world) {
        engine().log().error(std::string(typeName()) + " on \"" + gameObject().name() +
                             "\": the engine has no PhysicsWorld, the joint does nothing");
        return;
    }
    world->jointEnabled(*this);
}

void Joint::onDisable() {
    if (state_ && state_->world) state_->world->jointDisabled(*this);
}

void Joint::onDestroy() {
    onDisable();
}

} // namespace ns
