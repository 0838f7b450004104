/*
 * Keeps the registered joints and gives each a Bullet constraint as soon as its bodies allow it.
 * makePending() runs in every sync and retries whatever has no constraint yet, so a joint may be
 * enabled before its bodies are simulated. The registry holds plain pointers to states owned by
 * the joints, so a joint must be removed before its state goes.
 */
#include "platform/physics/JointRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/Rigidbody.h"

#include <string>

namespace ns {

JointRegistry::JointRegistry(btDiscreteDynamicsWorld& world, const System& owner) : world_(world), owner_(owner) {}

void JointRegistry::detachAll() {
    for (JointState* j : joints_)
        if (j->constraint) world_.removeConstraint(j->constraint.get());
}

void JointRegistry::add(JointState& j) {
    j.registered = true;
    j.failed = false;
    joints_.push_back(&j);
}

void JointRegistry::remove(JointState& j) {
    j.registered = false;
    // Leaves the Bullet world before it is destroyed, since that world keeps only a raw pointer to
    // it.
    if (j.constraint) world_.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
    std::erase(joints_, &j);
}

void JointRegistry::dropBody(const Rigidbody& body) {
    for (JointState* j : joints_)
        if ((j->a == &body || j->b == &body) && j->constraint) {
            world_.removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->a = j->b = nullptr;
        }
}

void JointRegistry::makePending() {
    for (JointState* j : joints_)
        make(*j);
}

void JointRegistry::make(JointState& j) {
    Joint& comp = *j.component;
    if (j.failed || j.constraint || !comp.isActiveAndEnabled()) return;
    Rigidbody* a = comp.gameObject().getComponent<Rigidbody>();
    if (!a) {
        owner_.engine().log().error(std::string(comp.typeName()) + " on " + physics::quoted(comp.gameObject()) +
                                    ": no Rigidbody on its object, the joint does nothing");
        // Stops the error from repeating in every sync; add() clears it, so enabling the joint
        // again retries.
        j.failed = true;
        return;
    }
    Rigidbody* b = comp.connectedBody;
    if (!a->isInWorld() || (b && !b->isInWorld())) return; // made once both are simulated
    const Vec3 worldAnchor = a->transform().transformPoint(comp.anchor);
    // Only position and rotation are undone, so scale stays in: at uniform scale 2, anchor (1, 0,
    // 0) becomes (2, 0, 0), as Bullet bodies have no scale.
    const Vec3 anchorA = a->transform().rotation().inverse() * (worldAnchor - a->transform().position());
    const Vec3 anchorB =
        b ? b->transform().rotation().inverse() * (worldAnchor - b->transform().position()) : worldAnchor;
    btRigidBody& rb = b ? *b->state_->body : btTypedConstraint::getFixedBody();
    j.constraint = comp.makeConstraint(*a->state_->body, rb, anchorA, anchorB);
    j.a = a;
    j.b = b;
    world_.addConstraint(j.constraint.get(), !comp.enableCollision);
}

} // namespace ns
