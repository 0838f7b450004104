/*
 * Holds a body's settings and passes motion requests to Bullet or to pending fields, depending on
 * whether the body is in the world. Changes of mass, gravity, kinematic mode and constraints are
 * reported to the world, while drag and the spin cap are just stored. Continuous forces and
 * torques add up in the shared state, whereas impulses and velocity changes act at once.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

#include <stdexcept>

namespace ns {

namespace {
btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
} // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// Velocities are read through the getters, so a copy of a moving body starts with its live
// velocity as the pending one. The simulation state itself is not copied.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), mass_(o.mass_), drag_(o.drag_), angularDrag_(o.angularDrag_),
      maxAngularVelocity_(o.maxAngularVelocity_), useGravity_(o.useGravity_), isKinematic_(o.isKinematic_),
      constraints_(o.constraints_), pendingVelocity_(o.velocity()), pendingAngularVelocity_(o.angularVelocity()) {}

void Rigidbody::changed() {
    // A body that no world holds has nobody to tell; the new value just stays in its field.
    if (state_ && state_->world) state_->world->bodyChanged(*this);
}

void Rigidbody::setMass(float kg) {
    // Written as a negated comparison so that NaN is rejected too. A positive mass also keeps the
    // division in addForce valid.
    if (!(kg > 0.f)) throw std::invalid_argument("Rigidbody on \"" + gameObject().name() + "\": mass must be positive");
    if (kg == mass_) return;
    mass_ = kg;
    changed();
}

void Rigidbody::setDrag(float d) {
    if (!(d >= 0.f))
        throw std::invalid_argument("Rigidbody on \"" + gameObject().name() + "\": drag must not be negative");
    drag_ = d;
}

void Rigidbody::setAngularDrag(float d) {
    if (!(d >= 0.f))
        throw std::invalid_argument("Rigidbody on \"" + gameObject().name() + "\": angular drag must not be negative");
    angularDrag_ = d;
}

void Rigidbody::setMaxAngularVelocity(float w) {
    if (!(w >= 0.f))
        throw std::invalid_argument("Rigidbody on \"" + gameObject().name() +
                                    "\": max angular velocity must not be negative");
    maxAngularVelocity_ = w;
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    changed();
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    changed();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    if (constraints_ == c) return;
    constraints_ = c;
    changed();
}

bool Rigidbody::isInWorld() const {
    return state_ && state_->inWorld;
}

Vec3 Rigidbody::velocity() const {
    return isInWorld() ? vec(state_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    pendingVelocity_ = v;
    // Bullet's linear factor scales each axis: (3, 0, 4) with factor (0, 1, 1) becomes (0, 0, 4).
    // The pending field keeps the unscaled value.
    if (isInWorld()) state_->body->setLinearVelocity(bt(v) * state_->body->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
    return isInWorld() ? vec(state_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    pendingAngularVelocity_ = w;
    if (isInWorld()) state_->body->setAngularVelocity(bt(w) * state_->body->getAngularFactor());
}

Vec3 Rigidbody::position() const {
    return isInWorld() ? vec(state_->body->getCenterOfMassPosition()) : transform().position();
}

void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        // Without a state the force is dropped, not kept for later.
        if (state_) state_->force += f;
        break;
    case ForceMode::Acceleration:
        // Turned into newtons with the mass at the time of the call: 2 m/s^2 on 3 kg adds 6 N.
        if (state_) state_->force += f * mass_;
        break;
    case ForceMode::Impulse:
        // 10 N*s on 5 kg adds 2 m/s. Outside the world this still works, through the pending
        // velocity.
        setVelocity(velocity() + f / mass_);
        break;
    case ForceMode::VelocityChange:
        setVelocity(velocity() + f);
        break;
    }
}

void Rigidbody::addRelativeForce(const Vec3& f, ForceMode mode) {
    addForce(transform().rotation() * f, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& f, const Vec3& p, ForceMode mode) {
    addForce(f, mode);
    // The moment is taken about the body's origin: a force (0, 0, 10) applied 2 m along +X from it
    // adds a torque of (0, -20, 0).
    addTorque(Vec3::cross(p - position(), f), mode);
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        if (state_) state_->torque += t;
        break;
    case ForceMode::Acceleration:
        // The inertia comes from the Bullet body, so outside the world this request is dropped.
        if (isInWorld() && !isKinematic_) {
            // Angular acceleration: scale by the inertia about the body's axes.
            const btMatrix3x3& invI = state_->body->getInvInertiaTensorWorld();
            // Torque is inertia times angular acceleration, and Bullet keeps the inverse tensor,
            // so it is inverted back: inertia 0.5 and 4 rad/s^2 give 2 N*m.
            state_->torque += vec(invI.inverse() * bt(t));
        }
        break;
    case ForceMode::Impulse:
        // Unlike a linear impulse this needs the inertia, so it has no effect outside the world.
        if (isInWorld()) {
            state_->body->applyTorqueImpulse(bt(t));
            // Bullet works out the new spin, which is read back to keep the pending field in step.
            pendingAngularVelocity_ = vec(state_->body->getAngularVelocity());
        }
        break;
    case ForceMode::VelocityChange:
        setAngularVelocity(angularVelocity() + t);
        break;
    }
}

void Rigidbody::addRelativeTorque(const Vec3& t, ForceMode mode) {
    addTorque(transform().rotation() * t, mode);
}

Vec3 Rigidbody::getPointVelocity(const Vec3& p) const {
    // Spin adds its cross product with the arm: (0, 2, 0) rad/s at 3 m along +X adds (0, 0, -6)
    // m/s.
    return velocity() + Vec3::cross(angularVelocity(), p - position());
}

void Rigidbody::onEnable() {
    auto* world = engine().system<PhysicsWorld>();
    if (!world) {
        engine().log().error("Rigidbody on \"" + gameObject().name() +
                             "\": the engine has no PhysicsWorld, the body does nothing");
        return;
    }
    world->bodyEnabled(*this);
}

void Rigidbody::onDisable() {
    if (state_ && state_->world) state_->world->bodyDisabled(*this);
}

void Rigidbody::onDestroy() {
    if (state_ && state_->world) state_->world->bodyDestroyed(*this);
}

} // namespace ns
