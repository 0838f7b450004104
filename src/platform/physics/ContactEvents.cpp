/*
 * Turns Bullet's contact points into trigger and collision callbacks. collect groups the contacts
 * by collider pair, compares the pairs with those of the previous call and fills events_; drain
 * then calls the components. Events refer to touches_ by index, so drain has to run before the
 * next collect. Colliders that leave go through dropPairsOf, whose exits wait in pendingExits_
 * while a drain is running.
 */
#include "platform/physics/ContactEvents.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace ns {

using physics::vec;

namespace {

// Colliders count as touching a trigger only while they overlap; contacts are kept a little apart.
constexpr float kTriggerContactDistance = 0.f;
// A contact 0.005 apart therefore counts as a collision but not as touching a trigger.
constexpr float kCollisionContactDistance = 0.01f;

// Gives the same key for both orders: serials 7 and 3 make 3 in the high half and 7 in the low
// half either way. Sorting by key thus sorts by lower serial, then higher.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

// The components that declared the hook, in order, taken before the first call (a callback may add or remove
// some); the ones destroyed meanwhile are skipped.
template <class Call> void callComponents(GameObject* const* targets, int n, Hook hook, Call&& call) {
    for (int i = 0; i < n; ++i) {
        GameObject* go = targets[i];
        // Tested when the loop reaches each target, so a callback on the first object that
        // deactivates the second also silences it.
        if (!go->activeInHierarchy() || go->isDestroying() || !(go->hookMask() & hookBit(hook))) continue;
        std::vector<Component*> comps;
        for (const auto& c : go->components())
            if (c->hasHook(hook)) comps.push_back(c.get());
        for (Component* c : comps)
            if (!c->isDestroying() && !go->isDestroying()) call(*c);
    }
}

} // namespace

// ColliderPlacement clears inWorld when a collider is taken out, which is how a drain notices that
// a callback disabled one.
bool ContactEvents::live(const Collider& c) {
    return c.state_->inWorld;
}

int ContactEvents::sidesOf(const Collider& c, GameObject* out[2]) {
    out[0] = &c.gameObject();
    GameObject* body = c.state_ && c.state_->body ? &c.state_->body->gameObject() : nullptr;
    out[1] = body != out[0] ? body : nullptr;
    return out[1] ? 2 : 1;
}

// An object made for a single collider names it directly. For a body the index picks from its
// collider list, so that list must keep the order of the compound's children; an index out of
// range, such as -1, gives nullptr.
Collider* ContactEvents::colliderOf(const btCollisionObject* o, int index) {
    auto* info = static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    if (info->body && index >= 0 && std::size_t(index) < info->body->colliders.size())
        return info->body->colliders[std::size_t(index)];
    return nullptr;
}

// Linear velocity plus the spin's share at p. A body spinning at 2 about Z gives a point 3 along X
// from its centre a velocity of 6 along Y. Without a body the result is zero.
Vec3 ContactEvents::pointVelocity(const Collider& c, const Vec3& p) {
    const ColliderState& s = *c.state_;
    if (!s.body || !s.body->state_ || !s.body->state_->body) return {};
    const RigidbodyState& b = *s.body->state_;
    return b.stepVelocity + Vec3::cross(b.stepAngularVelocity, p - vec(b.body->getCenterOfMassPosition()));
}

void ContactEvents::deliverTrigger(Collider& self, Collider& other, Kind kind) {
    GameObject* sides[2];
    const Hook hook = kind == Kind::TriggerEnter  ? Hook::TriggerEnter
                      : kind == Kind::TriggerStay ? Hook::TriggerStay
                                                  : Hook::TriggerExit;
    callComponents(sides, sidesOf(self, sides), hook, [&](Component& c) {
        if (kind == Kind::TriggerEnter)
            c.onTriggerEnter(other);
        else if (kind == Kind::TriggerStay)
            c.onTriggerStay(other);
        else
            c.onTriggerExit(other);
    });
}

void ContactEvents::deliverCollision(Collider& self, const Collision& col) {
    GameObject* sides[2];
    callComponents(sides, sidesOf(self, sides), Hook::CollisionEnter, [&](Component& c) { c.onCollisionEnter(col); });
}

// Rebuilds events_ from the current manifolds and replaces the remembered pairs. The final sort
// uses the numeric value of Kind, so the order of that enum is the delivery order.
void ContactEvents::collect(btCollisionDispatcher& dispatcher) {
    touches_.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* c0 = colliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = colliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            if (pt.getDistance() > (trigger ? kTriggerContactDistance : kCollisionContactDistance)) continue;
            // The lower serial becomes a, whichever side Bullet put it on; the normal is flipped
            // to match, so it points toward a.
            const bool swap = c1->state_->serial < c0->state_->serial;
            Touch t{pairKey(c0->state_->serial, c1->state_->serial), swap ? c1 : c0, swap ? c0 : c1, trigger, {}};
            // Bullet's normal points from body 1 toward body 0.
            const Vec3 normal = vec(pt.m_normalWorldOnB);
            t.contact.point = vec(pt.getPositionWorldOnB());
            t.contact.normal = swap ? normal * -1.f : normal;
            t.contact.separation = pt.getDistance();
            touches_.push_back(t);
        }
    }
    // Contacts of one pair may be scattered among others, and sorting brings them together. Being
    // stable, it keeps them in the order they were read.
    std::stable_sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });

    const auto byKey = [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; };
    events_.clear();
    nowTrigger_.clear();
    nowCollision_.clear();
    for (std::size_t i = 0; i < touches_.size();) {
        // Finds the run [i, j) of one pair. Keys 5, 5, 9 give an event with first 0 and count 2,
        // then one with first 2 and count 1.
        std::size_t j = i;
        while (j < touches_.size() && touches_[j].key == touches_[i].key)
            ++j;
        const Touch& t = touches_[i];
        const PairRecord rec{t.key, t.a, t.b};
        const auto& prev = t.trigger ? triggerPairs_ : collisionPairs_;
        const bool was = std::binary_search(prev.begin(), prev.end(), rec, byKey);
        if (t.trigger) {
            nowTrigger_.push_back(rec);
            events_.push_back({was ? Kind::TriggerStay : Kind::TriggerEnter, t.a, t.b, i, j - i});
        } else {
            nowCollision_.push_back(rec);
            if (!was) events_.push_back({Kind::CollisionEnter, t.a, t.b, i, j - i});
        }
        i = j;
    }
    // Pairs remembered from before but absent now have ended. The search works because nowTrigger_
    // was filled in key order.
    for (const PairRecord& p : triggerPairs_)
        if (!std::binary_search(nowTrigger_.begin(), nowTrigger_.end(), p, byKey))
            events_.push_back({Kind::TriggerExit, p.a, p.b, 0, 0});
    triggerPairs_.swap(nowTrigger_);
    collisionPairs_.swap(nowCollision_);
    // The pairs were taken in key order; the kinds go in their own order, keys kept within each.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& x, const Event& y) { return int(x.kind) < int(y.kind); });
}

void ContactEvents::drain() {
    dispatching_ = true;
    for (const Event& e : events_) {
        // Exits skip the live test: collect already removed the pair from triggerPairs_, so
        // disabling a collider now would not send this exit.
        if (e.kind == Kind::TriggerExit) {
            deliverTrigger(*e.a, *e.b, Kind::TriggerExit);
            deliverTrigger(*e.b, *e.a, Kind::TriggerExit);
        } else if (!live(*e.a) || !live(*e.b)) {
            continue; // disabled by an earlier callback of this drain; its exit went with the disable
        } else if (e.kind != Kind::CollisionEnter) {
            deliverTrigger(*e.a, *e.b, e.kind);
            // The first side's callbacks may have disabled either collider, so both are tested
            // again.
            if (live(*e.a) && live(*e.b)) deliverTrigger(*e.b, *e.a, e.kind);
        } else {
            Collision forA, forB;
            forA.collider = e.b;
            forA.rigidbody = e.b->state_->body;
            forB.collider = e.a;
            forB.rigidbody = e.a->state_->body;
            for (std::size_t k = e.first; k < e.first + e.count; ++k) {
                const ContactPoint& cp = touches_[k].contact;
                forA.contacts.push_back(cp);
                forB.contacts.push_back({cp.point, cp.normal * -1.f, cp.separation});
            }
            // There is at least one contact, since a collision event is made from a run of one or
            // more touches.
            const Vec3 p = forA.contacts.front().point;
            // With b moving at 2 and a at 5 along X, a's side sees -3 and b's side sees 3.
            forA.relativeVelocity = pointVelocity(*e.b, p) - pointVelocity(*e.a, p);
            forB.relativeVelocity = forA.relativeVelocity * -1.f;
            deliverCollision(*e.a, forA);
            if (live(*e.a) && live(*e.b)) deliverCollision(*e.b, forB);
        }
    }
    events_.clear();
    dispatching_ = false;
    flushExits();
}

// The pairs are erased before any callback runs, so a callback that disables the other collider
// cannot send the same exit twice.
void ContactEvents::dropPairsOf(Collider& c, bool sendExits) {
    auto involves = [&](const PairRecord& p) { return p.a == &c || p.b == &c; };
    if (sendExits)
        for (const PairRecord& p : triggerPairs_)
            if (involves(p)) pendingExits_.emplace_back(p.a, p.b);
    std::erase_if(triggerPairs_, involves);
    std::erase_if(collisionPairs_, involves);
    if (!dispatching_) flushExits();
}

// Callbacks may disable more colliders and queue further exits. Moving the batch out keeps the
// iteration valid, and the loop goes on until nothing is queued.
void ContactEvents::flushExits() {
    while (!pendingExits_.empty()) {
        auto batch = std::move(pendingExits_);
        pendingExits_.clear();
        for (auto& [a, b] : batch) {
            deliverTrigger(*a, *b, Kind::TriggerExit);
            deliverTrigger(*b, *a, Kind::TriggerExit);
        }
    }
}

} // namespace ns
