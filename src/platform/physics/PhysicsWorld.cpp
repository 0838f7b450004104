/*
 * Runs the Bullet simulation of one engine and keeps components and Bullet objects in agreement.
 * Enabling a component registers it, and the next sync() brings it into the simulation; both a
 * step and a raycast begin with that sync. A step then prepares bodies and rails, advances Bullet
 * once, lets the parts take over the results and delivers events last. Impl owns the Bullet world
 * and the parts sharing it, and decides which pairs of objects may meet. Colliders, bodies, guides
 * and joints get their state_ at the first enable, so their disable and change notifications need
 * an earlier enable.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BodyRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderPlacement.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/Joint.h"
#include "platform/physics/JointRegistry.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/Rail.h"
#include "platform/physics/RailConstraint.h"
#include "platform/physics/RailGuidance.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace ns {

using physics::bt;
using physics::vec;

namespace {

// The range matches the 32 entries of layerMask and the 32 bits in each; a layer outside it would
// index past the array or shift by an invalid amount.
void checkLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument("PhysicsWorld: layer " + std::to_string(layer) + " is not within 0..31");
}

} // namespace

// The Bullet world, the layer filter, and the order in which the parts take their turn in a sync and a step.
struct PhysicsWorld::Impl : public btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& s)
        : self(s), bodies(world), placement(world, bodies, s), guidance(world, s), joints(world, s) {
        world.getPairCache()->setOverlapFilterCallback(this);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounds of active objects only, which spares the static ones in
        // each step. A static object that is moved needs its bounds updated explicitly.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = 10;
        layerMask.fill(0xffffffffu);
    }

    ~Impl() override {
        // Components normally leave first (the engine destroys objects before systems); whatever remains is
        // taken out of the Bullet world before the world goes.
        joints.detachAll();
        guidance.detachAll();
        // Counts down because each removal shortens the array.
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    PhysicsWorld& self;
    // Declaration order matters from here on: the world takes pointers to the four objects above
    // it, and the parts below hold references to the world. Each is built after what it uses and
    // destroyed before it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    BodyRegistry bodies;
    ColliderPlacement placement;
    RailGuidance guidance;
    JointRegistry joints;
    ContactEvents events;

    // Bit b of entry a says whether layers a and b collide. setLayerCollision() keeps both
    // directions equal, so the filter needs to look up only one.
    std::array<std::uint32_t, 32> layerMask{};
    bool layersChanged = false;
    // Colliders and bodies draw from the same counter at their first enable and keep the number
    // when disabled and enabled again.
    std::uint32_t nextSerial = 1;
    std::uint64_t steps = 0;
    // A sync in which placeWaiting() returns 64 or more sets this to 3. If that sync belongs to a
    // step, the step leaves 2, the next leaves 1 and the third rebuilds. Another such batch
    // restarts the count.
    int optimizeIn = 0; // steps until the broadphase trees are rebuilt (after new static leaves settle)

    // ---- broadphase filter ---------------------------------------------------------------------------------

    bool layersCollide(int a, int b) const { return (layerMask[std::size_t(a)] >> b) & 1u; }

    static bool isDynamic(const RigidbodyState* b) { return b && !b->component->isKinematic(); }

    // Parts of one body never meet, and the layers must agree. A trigger then needs a body of
    // either kind on one side, while solid pairs need a dynamic one. So a kinematic body is paired
    // with a static trigger but not with a static wall.
    bool pairAllowed(const PhysicsObjectInfo& x, const PhysicsObjectInfo& y) const {
        if (x.body && x.body == y.body) return false;
        if (!layersCollide(x.layer, y.layer)) return false;
        if (x.trigger || y.trigger) return x.body || y.body;
        return isDynamic(x.body) || isDynamic(y.body);
    }

    // With this callback set, Bullet asks it instead of comparing its own collision groups and
    // masks. Objects without a PhysicsObjectInfo never pair.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* i0 = static_cast<const PhysicsObjectInfo*>(o0->getUserPointer());
        auto* i1 = static_cast<const PhysicsObjectInfo*>(o1->getUserPointer());
        if (!i0 || !i1) return false;
        return pairAllowed(*i0, *i1);
    }

    // ---- sync -----------------------------------------------------------------------------------------------

    void sync() {
        placement.setInSync(true);
        if (layersChanged) {
            // Works on a copy of the list, because re-adding an object changes the world's own
            // array during the loop.
            std::vector<btCollisionObject*> all;
            for (int i = 0; i < world.getNumCollisionObjects(); ++i)
                all.push_back(world.getCollisionObjectArray()[i]);
            for (btCollisionObject* o : all)
                physics::readd(world, o);
            layersChanged = false;
        }
        if (bodies.bindingsDirty()) {
            placement.rebind();
            bodies.clearBindingsDirty();
            // Rebinding can change which body a collider belongs to, so the order is marked for
            // the sort that follows.
            bodies.markOrderDirty();
        }
        bodies.sortIfNeeded();
        bodies.syncMoved(placement);
        placement.followStatics();
        // Trees grown one leaf at a time along a route are deep; rebuild them after a scene's worth.
        if (placement.placeWaiting() >= 64) optimizeIn = 3;
        bodies.rebuildPending();
        bodies.sortIfNeeded();
        // Comes after the body work because a joint waits until both its bodies are in the world.
        // One that still has to wait is tried again in the next sync.
        joints.makePending();
        placement.setInSync(false);
    }

    // ---- step -----------------------------------------------------------------------------------------------

    void step(float dt) {
        sync();
        guidance.holdLockedTrains(bodies.all(), joints.all());
        bodies.beforeStep(dt);
        placement.placeRidingTriggers(bodies.all());
        guidance.beforeStep();

        // Zero substeps makes Bullet advance by exactly dt in a single step, with no leftover time
        // carried over and no interpolated poses.
        world.stepSimulation(dt, 0, dt);
        ++steps;
        // New leaves reach Bullet's fixed tree a couple of steps after they were added, one insertion at a
        // time; a top-down rebuild then keeps ray and overlap queries shallow.
        if (optimizeIn > 0 && --optimizeIn == 0) broadphase.optimize();

        bodies.afterStep();
        // Triggers riding on bodies follow them now, so a ray cast before the next step finds them where their
        // objects are drawn (the step places them again, where they already are).
        placement.followBodies(bodies.all());
        guidance.afterStep();
        // Contacts are gathered first and delivered as the last act of the step, so callbacks run
        // when Bullet is no longer stepping and the bodies and guides have finished their own
        // work.
        events.collect(dispatcher);
        events.drain();
    }
};

// ---- PhysicsWorld -------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
    // A zero or negative dt skips the whole step, including the sync and the events, and
    // stepCount() stays as it was.
    if (dt <= 0.f) return;
    impl_->step(dt);
}

void PhysicsWorld::onObjectDestroyed(ObjectId id) {
    impl_->placement.objectDestroyed(id);
}

Vec3 PhysicsWorld::gravity() const {
    return vec(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->world.setGravity(bt(g));
    // Bullet passes a new world gravity on only to bodies that are awake, and overwrites the value
    // those had, so the body settings are applied again afterwards.
    impl_->bodies.applySettingsToAll();
}

int PhysicsWorld::solverIterations() const {
    return impl_->world.getSolverInfo().m_numIterations;
}

void PhysicsWorld::setSolverIterations(int n) {
    if (n < 1) throw std::invalid_argument("PhysicsWorld: solver iterations " + std::to_string(n) + " below 1");
    impl_->world.getSolverInfo().m_numIterations = n;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    checkLayer(a);
    checkLayer(b);
    // Returning early when nothing changes avoids re-adding every object at the next sync.
    if (layersCollide(a, b) == collide) return;
    auto& m = impl_->layerMask;
    if (collide) {
        m[std::size_t(a)] |= 1u << b;
        m[std::size_t(b)] |= 1u << a;
    } else {
        // Both directions are cleared: for layers 2 and 5, bit 5 of entry 2 and bit 2 of entry 5.
        // With a equal to b it is the same bit twice, which does no harm.
        m[std::size_t(a)] &= ~(1u << b);
        m[std::size_t(b)] &= ~(1u << a);
    }
    // The objects are re-added at the next sync, so several changes in a row cost one pass.
    impl_->layersChanged = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    checkLayer(a);
    checkLayer(b);
    return impl_->layersCollide(a, b);
}

namespace {

// A closest-hit ray test that filters by our layers and triggers in place of Bullet's groups, and
// remembers which part of the shape was hit.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* info = static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
        if (!info) return false;
        if (!((layerMask >> info->layer) & 1u)) return false;
        return hitTriggers || !info->trigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet reports a hit only when it is nearer than the one before, so the index is
        // overwritten together with the base class's result. For a compound the field holds the
        // child's index; without shape info it is -1.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    std::uint32_t layerMask;
    bool hitTriggers;
    int childIndex = -1;
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                bool hitTriggers) {
    // Pending moves and additions are applied first, so a collider enabled just before the call
    // can be hit.
    impl_->sync();
    const Vec3 dir = ray.direction.normalized();
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f)) return std::nullopt;
    // The default distance is infinite, and infinity times a zero component of the direction would
    // give NaN in the end point. Nothing beyond 100000 units is found, whatever the caller asks
    // for.
    const float reach = std::min(maxDistance, 1e5f);
    const btVector3 from = bt(ray.origin), to = bt(ray.origin + dir * reach);
    LayerRayCallback cb(from, to, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    // A body's object can stand for several colliders, so the child index is needed to find the
    // one that was hit.
    Collider* c = ContactEvents::colliderOf(cb.m_collisionObject, cb.childIndex);
    if (!c) return std::nullopt;
    RaycastHit hit;
    hit.collider = c;
    // Null when the collider belongs to no body.
    hit.rigidbody = c->state_->body;
    hit.point = vec(cb.m_hitPointWorld);
    hit.normal = vec(cb.m_hitNormalWorld.normalized());
    // The fraction is relative to the capped reach, not maxDistance: 0.25 of a reach of 50 is
    // 12.5.
    hit.distance = float(cb.m_closestHitFraction) * reach;
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
    return raycast(Ray{origin, direction}, maxDistance, layerMask, hitTriggers);
}

void PhysicsWorld::sync() {
    impl_->sync();
}
std::uint64_t PhysicsWorld::stepCount() const {
    return impl_->steps;
}
std::size_t PhysicsWorld::bodyCount() const {
    return impl_->bodies.all().size();
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->placement.all().size();
}

// ---- notifications from components ---------------------------------------------------------------------------

void PhysicsWorld::colliderEnabled(Collider& c) {
    if (!c.state_) {
        c.state_ = std::make_unique<ColliderState>();
        c.state_->world = this;
        c.state_->serial = impl_->nextSerial++;
    }
    ColliderState& s = *c.state_;
    if (s.registered) return;
    s.registered = true;
    impl_->placement.add(c);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.registered) return;
    s.registered = false;
    impl_->placement.remove(c);
    impl_->events.dropPairsOf(c, true);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.state_->registered) impl_->placement.markDirty(c);
}

// The disable path does nothing if the collider was already disabled, but the two calls after it
// run either way.
void PhysicsWorld::colliderDestroyed(Collider& c) {
    colliderDisabled(c);
    impl_->placement.forget(c);
    impl_->events.dropPairsOf(c, false);
}

void PhysicsWorld::bodyEnabled(Rigidbody& b) {
    if (!b.state_) {
        b.state_ = std::make_unique<RigidbodyState>();
        b.state_->world = this;
        b.state_->component = &b;
        b.state_->serial = impl_->nextSerial++;
    }
    RigidbodyState& s = *b.state_;
    if (s.registered) return;
    s.registered = true;
    // Set at every enable, so a returning body has its compound and mass properties built afresh.
    s.rebuild = true;
    impl_->bodies.add(s);
}

void PhysicsWorld::bodyDisabled(Rigidbody& b) {
    RigidbodyState& s = *b.state_;
    if (!s.registered) return;
    // Cleared first, so the call from bodyDestroyed() after an ordinary disable returns at once.
    s.registered = false;
    // Constraints that hold this body go with it; they are made again when it returns.
    impl_->joints.dropBody(b);
    impl_->guidance.dropBody(b);
    // The constraints had to go before this: a Bullet constraint refers to its bodies directly and
    // would keep using one that has left the world.
    impl_->bodies.takeOut(s);
    // Its colliders find their new place (another body above, or static) at the next sync.
    impl_->placement.detachFrom(s);
    impl_->bodies.erase(s);
}

// Compound and mass changes wait for the next sync, while the other settings reach a body already
// in the world at once.
void PhysicsWorld::bodyChanged(Rigidbody& b) {
    if (b.state_->registered) b.state_->rebuild = true;
    if (b.state_->inWorld) impl_->bodies.applySettings(*b.state_);
}

void PhysicsWorld::bodyDestroyed(Rigidbody& b) {
    bodyDisabled(b);
}

void PhysicsWorld::railEnabled(Rail& r) {
    impl_->guidance.addRail(r);
}

void PhysicsWorld::railDisabled(Rail& r) {
    impl_->guidance.removeRail(r);
}

void PhysicsWorld::guideEnabled(RailGuide& g) {
    if (!g.state_) {
        g.state_ = std::make_unique<RailGuideState>();
        g.state_->world = this;
        g.state_->component = &g;
    }
    if (!g.state_->registered) impl_->guidance.addGuide(*g.state_);
}

void PhysicsWorld::guideDisabled(RailGuide& g) {
    if (g.state_->registered) impl_->guidance.removeGuide(*g.state_);
}

void PhysicsWorld::jointEnabled(Joint& j) {
    if (!j.state_) {
        j.state_ = std::make_unique<JointState>();
        j.state_->world = this;
        j.state_->component = &j;
    }
    // The registry sets and clears the registered flag itself, in add() and remove(), so repeated
    // notifications have no effect.
    if (!j.state_->registered) impl_->joints.add(*j.state_);
}

void PhysicsWorld::jointDisabled(Joint& j) {
    if (j.state_->registered) impl_->joints.remove(*j.state_);
}

} // namespace ns
