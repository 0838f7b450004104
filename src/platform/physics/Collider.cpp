/*
 * Holds the settings colliders share and passes their changes and lifecycle events to the
 * PhysicsWorld. Calls go through the world stored in the collider's state, so before registration
 * a setter only stores its value.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <stdexcept>

namespace ns {

Collider::Collider() = default;
Collider::~Collider() = default;

// Copies the settings but not the state, so the copy does not share the original's registration.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_), friction_(other.friction_),
      bounciness_(other.bounciness_) {}

void Collider::shapeChanged() {
    if (state_ && state_->world) state_->world->colliderChanged(*this);
}

void Collider::setIsTrigger(bool trigger) {
    // An unchanged value returns early and spares the world a needless update.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& c) {
    center_ = c;
    shapeChanged();
}

void Collider::setFriction(float f) {
    if (!(f >= 0.f))
        throw std::invalid_argument("Collider on \"" + gameObject().name() + "\": friction must not be negative");
    friction_ = f;
    shapeChanged();
}

void Collider::setBounciness(float b) {
    // The negated range test also refuses NaN.
    if (!(b >= 0.f && b <= 1.f))
        throw std::invalid_argument("Collider on \"" + gameObject().name() + "\": bounciness must be within 0..1");
    bounciness_ = b;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Null until the collider is in the world; BodyRegistry::rebuild() sets that flag for the
    // shapes it puts in a compound.
    return state_ && state_->inWorld ? state_->body : nullptr;
}
bool Collider::isInWorld() const {
    return state_ && state_->inWorld;
}

void Collider::onEnable() {
    auto* world = engine().system<PhysicsWorld>();
    // A missing world is logged, not thrown, and the later disable and destroy calls pass over a
    // collider without a registered world.
    if (!world) {
        engine().log().error(std::string(typeName()) + " on \"" + gameObject().name() +
                             "\": the engine has no PhysicsWorld, the collider does nothing");
        return;
    }
    world->colliderEnabled(*this);
}

void Collider::onDisable() {
    if (state_ && state_->world) state_->world->colliderDisabled(*this);
}

void Collider::onDestroy() {
    if (state_ && state_->world) state_->world->colliderDestroyed(*this);
}

} // namespace ns
