/*
 * Puts registered colliders into the Bullet world and keeps them in step with the scene. Changes
 * go through markDirty into dirty_, and placeWaiting later takes each waiting collider out and
 * places it anew under the body ownerOf finds. A solid collider with a body joins that body's list
 * for its compound, while triggers and static colliders get a collision object of their own.
 * followStatics can mark colliders dirty too, so what it finds takes effect at the next
 * placeWaiting. Body transforms then carry the riding triggers along.
 */
#include "platform/physics/ColliderPlacement.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BodyRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <memory>
#include <string>

namespace ns {

using physics::colliderPose;
using physics::quoted;
using physics::worldPose;

ColliderPlacement::ColliderPlacement(btDiscreteDynamicsWorld& world, BodyRegistry& bodies, const System& owner)
    : world_(world), bodies_(bodies), owner_(owner) {}

// Only queues the collider; it enters the simulation at the next placeWaiting.
void ColliderPlacement::add(Collider& c) {
    colliders_.push_back(&c);
    markDirty(c);
}

// Unplacing comes before the shape is freed because the collision object points at it. dirty_ is
// left alone: placeWaiting skips placing whatever is no longer registered, and forget drops the
// pointer.
void ColliderPlacement::remove(Collider& c) {
    std::erase(colliders_, &c);
    unplace(c);
    c.state_->shape.reset();
}

void ColliderPlacement::forget(Collider& c) {
    std::erase(dirty_, &c);
}

// The dirty flag keeps a collider from being queued twice; placeWaiting clears it.
void ColliderPlacement::markDirty(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.dirty) return;
    s.dirty = true;
    dirty_.push_back(&c);
}

// Starts at the collider's own object and climbs, so the nearest body wins. Unregistered bodies
// are passed over, which lets a collider fall through to a body higher up.
Rigidbody* ColliderPlacement::ownerOf(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
            if (rb->state_ && rb->state_->registered) return rb;
    return nullptr;
}

// Takes the collider out of the simulation. A body it leaves is rebuilt now unless a sync is running (which
// rebuilds every touched body once at its end).
void ColliderPlacement::unplace(Collider& c) {
    ColliderState& s = *c.state_;
    if (s.object) {
        world_.removeCollisionObject(s.object.get());
        s.object.reset();
    }
    if (s.body && s.body->state_) {
        RigidbodyState& bs = *s.body->state_;
        const std::size_t before = bs.colliders.size();
        std::erase(bs.colliders, &c);
        std::erase(bs.triggers, &c);
        // A smaller list means the collider was solid and part of the compound, which must be
        // rebuilt without it. A trigger leaving changes no compound.
        if (bs.colliders.size() != before) {
            bs.rebuild = true;
            if (!inSync_ && bs.registered) bodies_.rebuild(bs);
        }
    }
    s.body = nullptr;
    s.childIndex = -1;
    s.poseEntry = -1;
    s.inWorld = false;
}

void ColliderPlacement::place(Collider& c) {
    ColliderState& s = *c.state_;
    GameObject& go = c.gameObject();
    Rigidbody* owner = ownerOf(c);
    // Returning here leaves body null and inWorld false, so rebind queues the collider again and
    // it is retried when bodies change.
    if (owner && c.staticOnly()) {
        owner_.engine().log().error(std::string(c.typeName()) + " on " + quoted(go) + " is under the Rigidbody of " +
                                    quoted(owner->gameObject()) +
                                    ": triangle meshes are static only, so it is left out");
        return;
    }
    const Vec3 scale = c.transform().lossyScale();
    auto shape = c.makeShape(scale);
    if (!shape) {
        owner_.engine().log().error(std::string(c.typeName()) + " on " + quoted(go) +
                                    ": no shape can be made from its sizes");
        return;
    }
    s.shape = std::move(shape);
    s.shapeScale = scale;
    const btTransform pose = colliderPose(c);
    // Bullet's user pointer will refer to this record, which lives in the collider's state beside
    // the object and lets contacts be traced back to the collider.
    s.info = PhysicsObjectInfo{&go, &c, owner ? owner->state_.get() : nullptr, c.isTrigger(), go.layer()};
    if (owner) {
        s.body = owner;
        // The collider's pose in the body's frame. Unrotated, with the body at x = 10 and the
        // collider at x = 12, it is an offset of 2; when the body reaches 15, the trigger is put
        // at 17.
        s.localToBody = worldPose(owner->transform()).inverse() * pose;
        s.watch.capture(c.transform(), &owner->transform());
    } else {
        s.poseEntry = poses_.ensure(c.transform());
    }
    if (c.isTrigger() || !owner) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setWorldTransform(pose);
        s.object->setFriction(c.friction());
        s.object->setRestitution(c.bounciness());
        int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s.object->setCollisionFlags(flags);
        // Static objects sleep so the broadphase does not refresh thousands of track boxes every step.
        s.object->setActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        s.object->setUserPointer(&s.info);
        // Adding makes Bullet compute the broadphase box from the shape and pose, so everything
        // above has to be set first.
        world_.addCollisionObject(s.object.get());
        if (owner) owner->state_->triggers.push_back(&c);
        s.inWorld = true;
    } else {
        owner->state_->colliders.push_back(&c);
        owner->state_->rebuild = true;
    }
}

// A null body matches a null owner, so static colliders already in the world are not disturbed.
void ColliderPlacement::rebind() {
    for (Collider* c : colliders_)
        if (ownerOf(*c) != c->state_->body || !c->state_->inWorld) markDirty(*c);
}

void ColliderPlacement::followStatics() {
    // Dead entries are purged only when there are many and they are over half the table: 300 dead
    // of 500 triggers it, 300 of 700 does not. Clearing invalidates the stored indices, so each
    // one is fetched again.
    if (poses_.deadCount() > 256 && poses_.deadCount() * 2 > poses_.size()) {
        poses_.clear();
        for (Collider* c : colliders_)
            if (c->state_->poseEntry >= 0) c->state_->poseEntry = poses_.ensure(c->transform());
    }
    if (!poses_.scan()) return;
    for (Collider* c : colliders_) {
        ColliderState& s = *c->state_;
        if (!s.object || s.body || s.poseEntry < 0 || !poses_.chainChanged(s.poseEntry)) continue;
        const int layer = c->gameObject().layer();
        if (layer != s.info.layer) {
            s.info.layer = layer;
            physics::readd(world_, s.object.get());
        }
        // The shape was built for the old scale, so moving the object is not enough; it waits for
        // a new shape.
        if (!(c->transform().lossyScale() == s.shapeScale)) {
            markDirty(*c);
            continue;
        }
        s.object->setWorldTransform(colliderPose(*c));
        world_.updateSingleAabb(s.object.get());
    }
}

std::size_t ColliderPlacement::placeWaiting() {
    if (dirty_.empty()) return 0;
    // The list is taken out first, so a collider marked dirty while this runs goes into a fresh
    // list for the next call.
    std::vector<Collider*> work = std::move(dirty_);
    dirty_.clear();
    // Serial order makes the order of compound children independent of the order in which
    // colliders were marked.
    std::sort(work.begin(), work.end(),
              [](const Collider* x, const Collider* y) { return x->state_->serial < y->state_->serial; });
    std::vector<std::unique_ptr<btCollisionShape>> retired; // compounds may still point at old shapes
    for (Collider* c : work) {
        ColliderState& s = *c->state_;
        s.dirty = false;
        if (s.shape) retired.push_back(std::move(s.shape));
        unplace(*c);
        if (s.registered) place(*c);
    }
    bodies_.rebuildPending();
    retired.clear();
    return work.size();
}

// Clearing each collider's body here keeps the later unplace from reaching back into the body that
// left. The body's own lists are not emptied, since they are being walked.
void ColliderPlacement::detachFrom(RigidbodyState& body) {
    for (Collider* c : body.colliders) {
        c->state_->body = nullptr;
        c->state_->inWorld = false;
        if (c->state_->registered) markDirty(*c);
    }
    for (Collider* c : body.triggers) {
        if (c->state_->object) world_.removeCollisionObject(c->state_->object.get());
        c->state_->object.reset();
        c->state_->body = nullptr;
        c->state_->inWorld = false;
        if (c->state_->registered) markDirty(*c);
    }
}

// Relies on place having made an object for each collider in triggers. Broadphase boxes are not
// refreshed here, unlike in followBodies.
void ColliderPlacement::placeRidingTriggers(const std::vector<RigidbodyState*>& bodies) {
    for (RigidbodyState* s : bodies) {
        if (!s->inWorld) continue;
        for (Collider* t : s->triggers)
            t->state_->object->setWorldTransform(s->body->getWorldTransform() * t->state_->localToBody);
    }
}

void ColliderPlacement::followBodies(const std::vector<RigidbodyState*>& bodies) {
    for (RigidbodyState* s : bodies) {
        if (!s->inWorld) continue;
        for (Collider* t : s->triggers) {
            btCollisionObject& o = *t->state_->object;
            o.setWorldTransform(s->body->getWorldTransform() * t->state_->localToBody);
            world_.updateSingleAabb(&o);
        }
    }
}

} // namespace ns
