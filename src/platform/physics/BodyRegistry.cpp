/*
 * Keeps Bullet bodies in step with the game's Transforms and settings. Registration and erasure
 * raise dirty flags; a rebuild turns a body's colliders into one compound shape with mass and
 * inertia and enters it in the world. Around a step, game-side moves are pushed into Bullet, drag
 * and forces are applied before it, and the resulting poses are written back after it. Writing
 * back relies on the depth order, so the list has to be sorted before then.
 */
#include "platform/physics/BodyRegistry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderPlacement.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <memory>

namespace ns {

using physics::bt;
using physics::quat;
using physics::vec;
using physics::worldPose;

BodyRegistry::BodyRegistry(btDiscreteDynamicsWorld& world) : world_(world) {}

void BodyRegistry::add(RigidbodyState& s) {
    bodies_.push_back(&s);
    bindingsDirty_ = true;
    orderDirty_ = true;
}

// The velocities are stored on the component, where rebuild() picks them up if it has to create a
// new Bullet body. The Bullet body itself is kept, and the inWorld test stops a second call from
// removing it twice.
void BodyRegistry::takeOut(RigidbodyState& s) {
    Rigidbody& b = *s.component;
    if (s.body) {
        b.pendingVelocity_ = vec(s.body->getLinearVelocity());
        b.pendingAngularVelocity_ = vec(s.body->getAngularVelocity());
        if (s.inWorld) world_.removeRigidBody(s.body.get());
    }
    s.inWorld = false;
}

// Does not remove anything from the Bullet world, so takeOut() must come first or the world would
// keep a pointer to a destroyed body. The body goes before the compound it points to. Erasing
// leaves the remaining order intact, so no new sort is requested.
void BodyRegistry::erase(RigidbodyState& s) {
    s.colliders.clear();
    s.triggers.clear();
    s.body.reset();
    // The compound's children shapes belong to colliders; the compound itself can go with the body.
    s.compound.reset();
    std::erase(bodies_, &s);
    bindingsDirty_ = true;
}

// Counts the ancestors: 0 for a root, 2 for a grandchild.
int BodyRegistry::depthOf(const GameObject& o) {
    int d = 0;
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        ++d;
    return d;
}

void BodyRegistry::sortIfNeeded() {
    if (!orderDirty_) return;
    // Depths are refreshed before sorting so that the comparison reads stored numbers and does not
    // walk the hierarchy each time.
    for (RigidbodyState* b : bodies_)
        b->depth = depthOf(b->component->gameObject());
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const RigidbodyState* x, const RigidbodyState* y) {
        return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
    });
    orderDirty_ = false;
}

// Needs an existing Bullet body whose mass is already set, because setGravity() turns the
// acceleration into a force using that mass.
void BodyRegistry::applySettings(RigidbodyState& s) {
    Rigidbody& c = *s.component;
    btRigidBody& b = *s.body;
    // A frozen axis gets factor 0, a free one 1: freezing only position Y gives (1, 0, 1), which
    // turns a velocity of (2, -3, 1) into (2, 0, 1).
    const auto flag = [&](RigidbodyConstraints f) { return hasAll(c.constraints(), f) ? 0.f : 1.f; };
    b.setLinearFactor(btVector3(flag(RigidbodyConstraints::FreezePositionX),
                                flag(RigidbodyConstraints::FreezePositionY),
                                flag(RigidbodyConstraints::FreezePositionZ)));
    b.setAngularFactor(btVector3(flag(RigidbodyConstraints::FreezeRotationX),
                                 flag(RigidbodyConstraints::FreezeRotationY),
                                 flag(RigidbodyConstraints::FreezeRotationZ)));
    if (c.useGravity() && !c.isKinematic()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(world_.getGravity());
    } else {
        // The flag stops Bullet from giving the body the world's gravity when it is added; the
        // zero clears any gravity stored earlier, which would still be applied at each step.
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    // A frozen axis holds still at once, whatever the body was doing.
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

void BodyRegistry::applySettingsToAll() {
    for (RigidbodyState* b : bodies_)
        if (b->inWorld) applySettings(*b);
}

// Mass shared among the compound's children by volume; inertia summed about the body's origin and axes.
btVector3 BodyRegistry::inertiaOf(const RigidbodyState& s, float mass) const {
    float total = 0.f;
    for (Collider* c : s.colliders)
        total += std::max(0.f, c->volume());
    btVector3 sum(0, 0, 0);
    // Without shapes, the body gets the inertia of a solid unit cube, a sixth of its mass about
    // each axis.
    if (s.colliders.empty()) return btVector3(1, 1, 1) * (mass / 6.f);
    for (Collider* c : s.colliders) {
        const ColliderState& cs = *c->state_;
        // Volumes 1 and 3 split a mass of 8 into 2 and 6. If no collider has volume, the mass is
        // split evenly, which avoids dividing by zero.
        const float m = total > 0.f ? mass * std::max(0.f, c->volume()) / total : mass / float(s.colliders.size());
        btVector3 local(0, 0, 0);
        cs.shape->calculateLocalInertia(m, local);
        const btMatrix3x3& r = cs.localToBody.getBasis();
        const btVector3 d = cs.localToBody.getOrigin();
        for (int k = 0; k < 3; ++k) {
            // Diagonal of R diag(local) R^T, plus the parallel-axis term.
            float v = 0.f;
            for (int j = 0; j < 3; ++j)
                v += r[k][j] * r[k][j] * local[j];
            // A child of mass 2 at (3, 0, 0) adds 2 * (9 - 9) = 0 about x and 2 * 9 = 18 about y
            // and z.
            sum[k] += v + m * (d.length2() - d[k] * d[k]);
        }
    }
    // Bullet reads a zero inertia as an axis that cannot be turned, so each component is kept
    // above zero.
    const float floor = mass * 1e-4f;
    return btVector3(std::max(sum.x(), floor), std::max(sum.y(), floor), std::max(sum.z(), floor));
}

// Each listed collider must already have its shape and its placement on the body. An existing
// Bullet body is reused and keeps its velocities; a new one starts from the Transform's pose and
// the stored velocities.
void BodyRegistry::rebuild(RigidbodyState& s) {
    Rigidbody& c = *s.component;
    // Serial order makes the child indices repeatable and decides which collider comes first and
    // lends the body its friction and bounciness.
    std::sort(s.colliders.begin(), s.colliders.end(),
              [](const Collider* x, const Collider* y) { return x->state_->serial < y->state_->serial; });
    auto compound = std::make_unique<btCompoundShape>(true, int(s.colliders.size()));
    for (std::size_t i = 0; i < s.colliders.size(); ++i) {
        ColliderState& cs = *s.colliders[i]->state_;
        compound->addChildShape(cs.localToBody, cs.shape.get());
        cs.childIndex = int(i);
    }
    btCollisionShape* shape = s.colliders.empty() ? static_cast<btCollisionShape*>(&emptyShape_) : compound.get();
    const bool kinematic = c.isKinematic();
    // Bullet expects mass 0 for a body that forces do not move.
    const float mass = kinematic ? 0.f : c.mass();
    const btVector3 inertia = kinematic ? btVector3(0, 0, 0) : inertiaOf(s, mass);

    if (!s.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = worldPose(c.transform());
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setLinearVelocity(bt(c.pendingVelocity_));
        s.body->setAngularVelocity(bt(c.pendingAngularVelocity_));
        // Records the starting pose, so syncMoved() does not take it for a move by game code.
        s.watch.capture(c.transform());
    } else {
        // Taken out before its mass and shape change, because Bullet sorts a body into static or
        // moving when it is added.
        if (s.inWorld) world_.removeRigidBody(s.body.get());
        s.body->setCollisionShape(shape);
        s.body->setMassProps(mass, inertia);
    }
    s.inWorld = false;
    btRigidBody& b = *s.body;
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    // Bullet's own damping stays off because beforeStep() applies the drag; otherwise the body
    // would be slowed twice.
    b.setDamping(0, 0);
    b.setSleepingThresholds(0, 0);
    b.setActivationState(DISABLE_DEACTIVATION);
    if (!s.colliders.empty()) {
        b.setFriction(s.colliders.front()->friction());
        b.setRestitution(s.colliders.front()->bounciness());
        // Swept-sphere CCD for fast small bodies, so nothing tunnels through thin colliders.
        btVector3 lo, hi;
        compound->getAabb(btTransform::getIdentity(), lo, hi);
        const float minExtent =
            (hi - lo).minAxis() == 0 ? 0.f : std::min({hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()});
        b.setCcdMotionThreshold(minExtent * 0.5f);
        b.setCcdSweptSphereRadius(minExtent * 0.4f);
    }
    // setMassProps() changes only the local inertia; the world-space tensor has to be worked out
    // again from it.
    b.updateInertiaTensor();
    // The old compound is freed only here, once the body points to its new shape.
    s.compound = std::move(compound);
    s.info.object = &c.gameObject();
    s.info.body = &s;
    s.info.collider = nullptr;
    s.info.trigger = false;
    s.info.layer = c.gameObject().layer();
    // Bullet keeps this raw address, so the state must not move in memory while the body exists.
    b.setUserPointer(&s.info);
    // Must precede addRigidBody(), which checks the gravity flag set here.
    applySettings(s);
    world_.addRigidBody(&b);
    s.inWorld = true;
    s.rebuild = false;
    for (Collider* col : s.colliders)
        col->state_->inWorld = true;
}

void BodyRegistry::rebuildPending() {
    for (RigidbodyState* b : bodies_)
        if (b->rebuild) rebuild(*b);
}

void BodyRegistry::syncMoved(ColliderPlacement& placement) {
    for (RigidbodyState* b : bodies_) {
        if (!b->inWorld) continue;
        const int layer = b->component->gameObject().layer();
        if (layer != b->info.layer) {
            b->info.layer = layer;
            physics::readd(world_, b->body.get());
        }
        if (b->watch.changed()) {
            // A kinematic body keeps its previous pose as the interpolation start, so Bullet sees its
            // velocity and pushes what it meets; a dynamic one is teleported.
            if (b->component->isKinematic())
                b->body->setWorldTransform(worldPose(b->component->transform()));
            else
                b->body->setCenterOfMassTransform(worldPose(b->component->transform()));
            b->watch.capture(b->component->transform());
            // sortIfNeeded() refreshes depths only when this flag is set.
            orderDirty_ = true;
        }
        for (Collider* c : b->colliders)
            if (c->state_->watch.changed()) placement.markDirty(*c);
        for (Collider* c : b->triggers)
            if (c->state_->watch.changed()) placement.markDirty(*c);
    }
}

void BodyRegistry::beforeStep(float dt) {
    for (RigidbodyState* s : bodies_) {
        if (!s->inWorld) continue;
        btRigidBody& b = *s->body;
        const Rigidbody& c = *s->component;
        // Taken before drag and forces change the velocity, and for kinematic bodies too.
        s->stepVelocity = vec(b.getLinearVelocity());
        s->stepAngularVelocity = vec(b.getAngularVelocity());
        if (!c.isKinematic()) {
            // With drag 0.5 and a step of 0.02 the factor is 0.99. The clamp stops a large drag
            // from reversing the motion: drag 60 would give -0.2 and becomes 0.
            b.setLinearVelocity(b.getLinearVelocity() * std::max(0.f, 1.f - c.drag() * dt));
            b.setAngularVelocity(b.getAngularVelocity() * std::max(0.f, 1.f - c.angularDrag() * dt));
            b.applyCentralForce(bt(s->force));
            b.applyTorque(bt(s->torque));
            b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        }
    }
}

void BodyRegistry::afterStep() {
    for (RigidbodyState* s : bodies_) {
        if (!s->inWorld) continue;
        btRigidBody& b = *s->body;
        const Rigidbody& c = *s->component;
        // Forces last for one step; they are cleared before the kinematic test so they do not pile
        // up on such a body.
        s->force = s->torque = Vec3{};
        if (c.isKinematic()) continue;
        const float maxW = c.maxAngularVelocity();
        const btScalar w = b.getAngularVelocity().length();
        // Scales the whole vector, so the axis of spin is kept: a speed of 10 with a cap of 7 is
        // multiplied by 0.7.
        if (w > maxW) b.setAngularVelocity(b.getAngularVelocity() * (maxW / w));
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        Transform& t = s->component->transform();
        // Writing a parent moves its children's Transforms as well, so a child's own pose has to
        // be written after it.
        t.setPosition(vec(b.getCenterOfMassPosition()));
        t.setRotation(quat(b.getOrientation()));
    }
    // Remembers the poses just written, so that the next syncMoved() does not teleport bodies to
    // where Bullet put them.
    for (RigidbodyState* s : bodies_)
        if (s->inWorld) s->watch.capture(s->component->transform());
}

} // namespace ns
