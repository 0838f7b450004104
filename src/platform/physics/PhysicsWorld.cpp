#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PoseTable.h"
#include "platform/physics/Rail.h"
#include "platform/physics/RailConstraint.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace ns {

namespace {

btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat quat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

btTransform worldPose(const Transform& t) {
    return btTransform(bt(t.rotation()), bt(t.position()));
}

// Where a collider's shape sits in the world: its object's pose with the centre offset (scaled).
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(bt(t.rotation()), bt(t.transformPoint(c.center())));
}

std::string quoted(const GameObject& o) {
    return "\"" + o.name() + "\"";
}

std::string fmt2(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}

void checkLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::invalid_argument("PhysicsWorld: layer " + std::to_string(layer) + " is not within 0..31");
}

// Colliders count as touching a trigger only while they overlap; contacts are kept a little apart.
constexpr float kTriggerContactDistance = 0.f;
constexpr float kCollisionContactDistance = 0.01f;
constexpr float kAttachDistance = 1.f;
constexpr float kJoinDistance = 0.02f;

struct PairRecord {
    std::uint64_t key;
    Collider* a; // lower serial
    Collider* b;
};

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}

} // namespace

struct PhysicsWorld::Impl : public btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& s) : self(s) {
        world.getPairCache()->setOverlapFilterCallback(this);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = 10;
        layerMask.fill(0xffffffffu);
    }

    ~Impl() override {
        // Components normally leave first (the engine destroys objects before systems); whatever remains is
        // taken out of the Bullet world before the world goes.
        for (JointState* j : joints)
            if (j->constraint) world.removeConstraint(j->constraint.get());
        for (RailGuideState* g : guides)
            if (g->constraint) world.removeConstraint(g->constraint.get());
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    PhysicsWorld& self;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;

    std::array<std::uint32_t, 32> layerMask{};
    bool layersChanged = false;
    std::uint32_t nextSerial = 1;
    std::uint64_t steps = 0;
    int optimizeIn = 0; // steps until the broadphase trees are rebuilt (after new static leaves settle)

    std::vector<Collider*> colliders; // registered
    PoseTable poses;                  // above static colliders
    std::vector<Collider*> dirty;
    std::vector<RigidbodyState*> bodies; // registered, parents before children
    bool bindingsDirty = false;
    bool orderDirty = false;
    bool inSync = false;
    std::vector<Rail*> rails;
    std::vector<RailGuideState*> guides;
    std::vector<JointState*> joints;

    std::vector<PairRecord> triggerPairs, collisionPairs; // sorted by key
    bool dispatching = false;
    std::vector<std::pair<Collider*, Collider*>> pendingExits;

    Log& log() { return self.engine().log(); }

    // ---- broadphase filter ---------------------------------------------------------------------------------

    bool layersCollide(int a, int b) const { return (layerMask[std::size_t(a)] >> b) & 1u; }

    static bool isDynamic(const RigidbodyState* b) { return b && !b->component->isKinematic(); }

    bool pairAllowed(const PhysicsObjectInfo& x, const PhysicsObjectInfo& y) const {
        if (x.body && x.body == y.body) return false;
        if (!layersCollide(x.layer, y.layer)) return false;
        if (x.trigger || y.trigger) return x.body || y.body;
        return isDynamic(x.body) || isDynamic(y.body);
    }

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* i0 = static_cast<const PhysicsObjectInfo*>(o0->getUserPointer());
        auto* i1 = static_cast<const PhysicsObjectInfo*>(o1->getUserPointer());
        if (!i0 || !i1) return false;
        return pairAllowed(*i0, *i1);
    }

    void readd(btCollisionObject* obj) {
        if (auto* rb = btRigidBody::upcast(obj)) {
            world.removeRigidBody(rb);
            world.addRigidBody(rb);
        } else {
            world.removeCollisionObject(obj);
            world.addCollisionObject(obj);
        }
    }

    // ---- bodies ---------------------------------------------------------------------------------------------

    static int depthOf(const GameObject& o) {
        int d = 0;
        for (const Transform* t = o.transform().parent(); t; t = t->parent())
            ++d;
        return d;
    }

    void sortBodies() {
        for (RigidbodyState* b : bodies)
            b->depth = depthOf(b->component->gameObject());
        std::stable_sort(bodies.begin(), bodies.end(), [](const RigidbodyState* x, const RigidbodyState* y) {
            return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
        });
        orderDirty = false;
    }

    void applyBodySettings(RigidbodyState& s) {
        Rigidbody& c = *s.component;
        btRigidBody& b = *s.body;
        const auto flag = [&](RigidbodyConstraints f) { return hasAll(c.constraints(), f) ? 0.f : 1.f; };
        b.setLinearFactor(btVector3(flag(RigidbodyConstraints::FreezePositionX),
                                    flag(RigidbodyConstraints::FreezePositionY),
                                    flag(RigidbodyConstraints::FreezePositionZ)));
        b.setAngularFactor(btVector3(flag(RigidbodyConstraints::FreezeRotationX),
                                     flag(RigidbodyConstraints::FreezeRotationY),
                                     flag(RigidbodyConstraints::FreezeRotationZ)));
        if (c.useGravity() && !c.isKinematic()) {
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(world.getGravity());
        } else {
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
        // A frozen axis holds still at once, whatever the body was doing.
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    }

    // Mass shared among the compound's children by volume; inertia summed about the body's origin and axes.
    btVector3 inertiaOf(const RigidbodyState& s, float mass) const {
        float total = 0.f;
        for (Collider* c : s.colliders)
            total += std::max(0.f, c->volume());
        btVector3 sum(0, 0, 0);
        if (s.colliders.empty()) return btVector3(1, 1, 1) * (mass / 6.f);
        for (Collider* c : s.colliders) {
            const ColliderState& cs = *c->state_;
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
                sum[k] += v + m * (d.length2() - d[k] * d[k]);
            }
        }
        const float floor = mass * 1e-4f;
        return btVector3(std::max(sum.x(), floor), std::max(sum.y(), floor), std::max(sum.z(), floor));
    }

    void rebuildBody(RigidbodyState& s) {
        Rigidbody& c = *s.component;
        std::sort(s.colliders.begin(), s.colliders.end(),
                  [](const Collider* x, const Collider* y) { return x->state_->serial < y->state_->serial; });
        auto compound = std::make_unique<btCompoundShape>(true, int(s.colliders.size()));
        for (std::size_t i = 0; i < s.colliders.size(); ++i) {
            ColliderState& cs = *s.colliders[i]->state_;
            compound->addChildShape(cs.localToBody, cs.shape.get());
            cs.childIndex = int(i);
        }
        btCollisionShape* shape = s.colliders.empty() ? static_cast<btCollisionShape*>(&emptyShape) : compound.get();
        const bool kinematic = c.isKinematic();
        const float mass = kinematic ? 0.f : c.mass();
        const btVector3 inertia = kinematic ? btVector3(0, 0, 0) : inertiaOf(s, mass);

        if (!s.body) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform = worldPose(c.transform());
            s.body = std::make_unique<btRigidBody>(info);
            s.body->setLinearVelocity(bt(c.pendingVelocity_));
            s.body->setAngularVelocity(bt(c.pendingAngularVelocity_));
            s.watch.capture(c.transform());
        } else {
            if (s.inWorld) world.removeRigidBody(s.body.get());
            s.body->setCollisionShape(shape);
            s.body->setMassProps(mass, inertia);
        }
        s.inWorld = false;
        btRigidBody& b = *s.body;
        int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setCollisionFlags(flags);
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
        b.updateInertiaTensor();
        s.compound = std::move(compound);
        s.info.object = &c.gameObject();
        s.info.body = &s;
        s.info.collider = nullptr;
        s.info.trigger = false;
        s.info.layer = c.gameObject().layer();
        b.setUserPointer(&s.info);
        applyBodySettings(s);
        world.addRigidBody(&b);
        s.inWorld = true;
        s.rebuild = false;
        for (Collider* col : s.colliders)
            col->state_->inWorld = true;
    }

    // Constraints that hold this body go with it; they are made again when it returns.
    void dropConstraintsOf(Rigidbody& body) {
        for (JointState* j : joints)
            if ((j->a == &body || j->b == &body) && j->constraint) {
                world.removeConstraint(j->constraint.get());
                j->constraint.reset();
                j->a = j->b = nullptr;
            }
        for (RailGuideState* g : guides)
            if (g->body == &body) {
                releaseGuide(*g);
                g->searched = false; // attaches again when the body is back
            }
    }

    // ---- colliders ------------------------------------------------------------------------------------------

    void markDirty(Collider& c) {
        ColliderState& s = *c.state_;
        if (s.dirty) return;
        s.dirty = true;
        dirty.push_back(&c);
    }

    Rigidbody* ownerOf(const Collider& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
                if (rb->state_ && rb->state_->registered) return rb;
        return nullptr;
    }

    // Takes the collider out of the simulation. A body it leaves is rebuilt now unless a sync is running
    // (which rebuilds every touched body once at its end).
    void unplace(Collider& c) {
        ColliderState& s = *c.state_;
        if (s.object) {
            world.removeCollisionObject(s.object.get());
            s.object.reset();
        }
        if (s.body && s.body->state_) {
            RigidbodyState& bs = *s.body->state_;
            const std::size_t before = bs.colliders.size();
            std::erase(bs.colliders, &c);
            std::erase(bs.triggers, &c);
            if (bs.colliders.size() != before) {
                bs.rebuild = true;
                if (!inSync && bs.registered) rebuildBody(bs);
            }
        }
        s.body = nullptr;
        s.childIndex = -1;
        s.poseEntry = -1;
        s.inWorld = false;
    }

    void place(Collider& c) {
        ColliderState& s = *c.state_;
        GameObject& go = c.gameObject();
        Rigidbody* owner = ownerOf(c);
        if (owner && c.staticOnly()) {
            log().error(std::string(c.typeName()) + " on " + quoted(go) + " is under the Rigidbody of " +
                        quoted(owner->gameObject()) + ": triangle meshes are static only, so it is left out");
            return;
        }
        const Vec3 scale = c.transform().lossyScale();
        auto shape = c.makeShape(scale);
        if (!shape) {
            log().error(std::string(c.typeName()) + " on " + quoted(go) + ": no shape can be made from its sizes");
            return;
        }
        s.shape = std::move(shape);
        s.shapeScale = scale;
        const btTransform pose = colliderPose(c);
        s.info = PhysicsObjectInfo{&go, &c, owner ? owner->state_.get() : nullptr, c.isTrigger(), go.layer()};
        if (owner) {
            s.body = owner;
            s.localToBody = worldPose(owner->transform()).inverse() * pose;
            s.watch.capture(c.transform(), &owner->transform());
        } else {
            s.poseEntry = poses.ensure(c.transform());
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
            world.addCollisionObject(s.object.get());
            if (owner) owner->state_->triggers.push_back(&c);
            s.inWorld = true;
        } else {
            owner->state_->colliders.push_back(&c);
            owner->state_->rebuild = true;
        }
    }

    // ---- trigger exits --------------------------------------------------------------------------------------

    void dropPairsOf(Collider& c, bool sendExits) {
        auto involves = [&](const PairRecord& p) { return p.a == &c || p.b == &c; };
        for (const PairRecord& p : triggerPairs)
            if (involves(p) && sendExits) pendingExits.emplace_back(p.a, p.b);
        std::erase_if(triggerPairs, involves);
        std::erase_if(collisionPairs, involves);
        if (!dispatching) flushExits();
    }

    void flushExits() {
        while (!pendingExits.empty()) {
            auto batch = std::move(pendingExits);
            pendingExits.clear();
            for (auto& [a, b] : batch) {
                deliverTrigger(*a, *b, 2);
                deliverTrigger(*b, *a, 2);
            }
        }
    }

    // ---- rails ----------------------------------------------------------------------------------------------

    static btVector3 trackUp(const Vec3& tangent) {
        const btVector3 t = bt(tangent);
        btVector3 across = btVector3(0, 1, 0).cross(t);
        if (across.length2() < 1e-8f) across = btVector3(1, 0, 0);
        across.normalize();
        return t.cross(across);
    }

    static btVector3 trackAcross(const Vec3& tangent) {
        btVector3 across = btVector3(0, 1, 0).cross(bt(tangent));
        if (across.length2() < 1e-8f) return btVector3(1, 0, 0);
        return across.normalized();
    }

    float guideHeight(const RailGuideState& g, const Rail& r) const { return r.railHeight + g.component->wheelRadius; }

    btVector3 guidedCentre(const RailGuideState& g, const Rail& r, const Rail::Sample& s) const {
        return bt(s.point) + trackUp(s.tangent) * guideHeight(g, r);
    }

    void releaseGuide(RailGuideState& g) {
        if (g.constraint) world.removeConstraint(g.constraint.get());
        g.constraint.reset();
        g.rail = nullptr;
        g.segment = -1;
        g.body = nullptr;
    }

    void derail(RailGuideState& g, const std::string& why) {
        log().warning("RailGuide on " + quoted(g.component->gameObject()) + ": derailed " + why);
        releaseGuide(g);
        g.derailed = true;
    }

    void attachGuide(RailGuideState& g) {
        RailGuide& comp = *g.component;
        Rigidbody* body = comp.gameObject().getComponent<Rigidbody>();
        if (!body || !body->isInWorld()) {
            if (!g.searched)
                log().error("RailGuide on " + quoted(comp.gameObject()) + ": no Rigidbody on its object to guide");
            g.searched = true;
            return;
        }
        const btVector3 x = body->state_->body->getCenterOfMassPosition();
        Rail* best = nullptr;
        Rail::Sample bestSample;
        int bestSegment = -1;
        float bestDistance = kAttachDistance;
        for (Rail* r : rails) {
            if (!r->isNear(vec(x), kAttachDistance + guideHeight(g, *r)) || !r->isGuiding()) continue;
            int seg = -1;
            const Rail::Sample smp = r->closest(vec(x), -1, &seg);
            const float d = (x - guidedCentre(g, *r, smp)).length();
            if (d < bestDistance) best = r, bestSample = smp, bestSegment = seg, bestDistance = d;
        }
        if (!best) {
            if (!g.lostRail.empty())
                derail(g, "when rail \"" + g.lostRail + "\" was taken from under it");
            else if (!g.searched)
                log().warning("RailGuide on " + quoted(comp.gameObject()) + ": no guiding rail within 1 m");
            g.searched = true;
            g.lostRail.clear();
            return;
        }
        g.lostRail.clear();
        g.searched = true;
        g.rail = best;
        g.segment = bestSegment;
        g.sample = bestSample;
        g.body = body;
        const btVector3 axle = body->state_->body->getCenterOfMassTransform().getBasis().getColumn(0);
        g.direction = axle.dot(trackAcross(bestSample.tangent)) >= 0 ? 1 : -1;
        g.constraint = std::make_unique<RailConstraint>(*body->state_->body, g, comp.wheelRadius);
        world.addConstraint(g.constraint.get(), true);
    }

    // The rail that carries on from `from`'s end (atEnd) or start: guiding, joined within 2 cm, and running
    // on rather than turning back.
    Rail* continuation(const Rail& from, bool atEnd, bool& entersAtStart) const {
        const Vec3 p = atEnd ? from.endPoint() : from.startPoint();
        const Vec3 out = atEnd ? from.at(from.length()).tangent : from.at(0.f).tangent * -1.f;
        Rail* best = nullptr;
        float bestAlign = 0.f;
        for (Rail* r : rails) {
            if (r == &from || r->points().size() < 2) continue;
            const bool nearStart = Vec3::distance(r->startPoint(), p) <= kJoinDistance;
            const bool nearEnd = Vec3::distance(r->endPoint(), p) <= kJoinDistance;
            if (!nearStart && !nearEnd) continue;
            if (!r->isGuiding()) continue;
            if (nearStart) {
                const float a = Vec3::dot(out, r->at(0.f).tangent);
                if (a > bestAlign) best = r, bestAlign = a, entersAtStart = true;
            }
            if (nearEnd) {
                const float a = -Vec3::dot(out, r->at(r->length()).tangent);
                if (a > bestAlign) best = r, bestAlign = a, entersAtStart = false;
            }
        }
        return best;
    }

    // Finds where the wheel set is on its rail; past an end it moves onto the joined rail. Returns false when
    // it is past an end with nothing joined there (runs off), naming which end in *pastEndOut.
    bool locate(RailGuideState& g, const btVector3& x, bool* pastEndOut = nullptr) {
        g.sample = g.rail->closest(vec(x), g.segment, &g.segment);
        for (int hop = 0; hop < 2; ++hop) {
            const float len = g.rail->length();
            const btVector3 t = bt(g.sample.tangent);
            const bool pastEnd = g.sample.distance >= len - 1e-5f && (x - bt(g.rail->endPoint())).dot(t) > 0;
            const bool pastStart = g.sample.distance <= 1e-5f && (x - bt(g.rail->startPoint())).dot(t) < 0;
            if (!pastEnd && !pastStart) return true;
            bool entersAtStart = true;
            Rail* next = continuation(*g.rail, pastEnd, entersAtStart);
            if (!next) {
                if (pastEndOut) *pastEndOut = pastEnd;
                return false;
            }
            g.rail = next;
            g.sample = next->closest(vec(x), entersAtStart ? 0 : int(next->points().size()) - 2, &g.segment);
        }
        return true;
    }

    void updateGuide(RailGuideState& g) {
        if (g.derailed || !g.component->isActiveAndEnabled()) return;
        if (!g.rail) {
            if (!g.searched) attachGuide(g);
            if (!g.rail) return;
        }
        btRigidBody& b = *g.body->state_->body;
        const btVector3 x = b.getCenterOfMassPosition();
        bool pastEnd = true;
        if (!locate(g, x, &pastEnd)) {
            derail(g, "running off the " + std::string(pastEnd ? "end" : "start") + " of rail " +
                          quoted(g.rail->gameObject()));
            return;
        }
        const btVector3 across = trackAcross(g.sample.tangent);
        const btVector3 axle = b.getCenterOfMassTransform().getBasis().getColumn(0);
        g.direction = axle.dot(across) >= 0 ? 1 : -1;
        const float vt = float(b.getLinearVelocity().dot(bt(g.sample.tangent)));
        static_cast<RailConstraint&>(*g.constraint).setWheelRadius(g.component->wheelRadius);
        if (g.rail->derailSpeed > 0.f && std::fabs(vt) > g.rail->derailSpeed)
            derail(g, "at " + fmt2(std::fabs(vt)) + " m/s on rail " + quoted(g.rail->gameObject()) + " (limit " +
                          fmt2(g.rail->derailSpeed) + " m/s)");
    }

    // ---- joints ---------------------------------------------------------------------------------------------

    void makeJoint(JointState& j) {
        Joint& comp = *j.component;
        if (j.failed || j.constraint || !comp.isActiveAndEnabled()) return;
        Rigidbody* a = comp.gameObject().getComponent<Rigidbody>();
        if (!a) {
            log().error(std::string(comp.typeName()) + " on " + quoted(comp.gameObject()) +
                        ": no Rigidbody on its object, the joint does nothing");
            j.failed = true;
            return;
        }
        Rigidbody* b = comp.connectedBody;
        if (!a->isInWorld() || (b && !b->isInWorld())) return; // made once both are simulated
        const Vec3 worldAnchor = a->transform().transformPoint(comp.anchor);
        const Vec3 anchorA = a->transform().rotation().inverse() * (worldAnchor - a->transform().position());
        const Vec3 anchorB =
            b ? b->transform().rotation().inverse() * (worldAnchor - b->transform().position()) : worldAnchor;
        btRigidBody& rb = b ? *b->state_->body : btTypedConstraint::getFixedBody();
        j.constraint = comp.makeConstraint(*a->state_->body, rb, anchorA, anchorB);
        j.a = a;
        j.b = b;
        world.addConstraint(j.constraint.get(), !comp.enableCollision);
    }

    // ---- sync -----------------------------------------------------------------------------------------------

    void sync() {
        inSync = true;
        if (layersChanged) {
            std::vector<btCollisionObject*> all;
            for (int i = 0; i < world.getNumCollisionObjects(); ++i)
                all.push_back(world.getCollisionObjectArray()[i]);
            for (btCollisionObject* o : all)
                readd(o);
            layersChanged = false;
        }
        if (bindingsDirty) {
            for (Collider* c : colliders)
                if (ownerOf(*c) != c->state_->body || !c->state_->inWorld) markDirty(*c);
            bindingsDirty = false;
            orderDirty = true;
        }
        if (orderDirty) sortBodies();
        // Bodies moved by game code, and colliders moved on their bodies.
        for (RigidbodyState* b : bodies) {
            if (!b->inWorld) continue;
            const int layer = b->component->gameObject().layer();
            if (layer != b->info.layer) {
                b->info.layer = layer;
                readd(b->body.get());
            }
            if (b->watch.changed()) {
                // A kinematic body keeps its previous pose as the interpolation start, so Bullet sees its
                // velocity and pushes what it meets; a dynamic one is teleported.
                if (b->component->isKinematic())
                    b->body->setWorldTransform(worldPose(b->component->transform()));
                else
                    b->body->setCenterOfMassTransform(worldPose(b->component->transform()));
                b->watch.capture(b->component->transform());
                orderDirty = true;
            }
            for (Collider* c : b->colliders)
                if (c->state_->watch.changed()) markDirty(*c);
            for (Collider* c : b->triggers)
                if (c->state_->watch.changed()) markDirty(*c);
        }
        // Static colliders moved by game code: one pass over the shared pose table, chains only on a change.
        if (poses.deadCount() > 256 && poses.deadCount() * 2 > poses.size()) {
            poses.clear();
            for (Collider* c : colliders)
                if (c->state_->poseEntry >= 0) c->state_->poseEntry = poses.ensure(c->transform());
        }
        if (poses.scan()) {
            for (Collider* c : colliders) {
                ColliderState& s = *c->state_;
                if (!s.object || s.body || s.poseEntry < 0 || !poses.chainChanged(s.poseEntry)) continue;
                const int layer = c->gameObject().layer();
                if (layer != s.info.layer) {
                    s.info.layer = layer;
                    readd(s.object.get());
                }
                if (!(c->transform().lossyScale() == s.shapeScale)) {
                    markDirty(*c);
                    continue;
                }
                s.object->setWorldTransform(colliderPose(*c));
                world.updateSingleAabb(s.object.get());
            }
        }
        if (!dirty.empty()) {
            std::vector<Collider*> work = std::move(dirty);
            dirty.clear();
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
            // Trees grown one leaf at a time along a route are deep; rebuild them after a scene's worth.
            if (work.size() >= 64) optimizeIn = 3;
            for (RigidbodyState* b : bodies)
                if (b->rebuild) rebuildBody(*b);
            retired.clear();
        }
        for (RigidbodyState* b : bodies)
            if (b->rebuild) rebuildBody(*b);
        if (orderDirty) sortBodies();
        for (JointState* j : joints)
            makeJoint(*j);
        inSync = false;
    }

    // ---- step -----------------------------------------------------------------------------------------------

    // Wheel sets locked on the rails hold their train: the bodies joined to a guided wheel set whose rotation
    // is frozen start each step at rest. (The solver alone would let a heavy body run on through its light
    // wheel sets for several steps, rebounding on the joints.)
    void holdLockedTrains() {
        bool any = false;
        for (const RailGuideState* g : guides)
            if (g->rail && g->body && g->body->state_->body->getAngularFactor().isZero()) any = true;
        if (!any) return;
        std::unordered_map<const RigidbodyState*, std::size_t> index;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            index.emplace(bodies[i], i);
        std::vector<std::size_t> parent(bodies.size());
        for (std::size_t i = 0; i < parent.size(); ++i)
            parent[i] = i;
        auto root = [&](std::size_t i) {
            while (parent[i] != i)
                i = parent[i] = parent[parent[i]];
            return i;
        };
        for (const JointState* j : joints) {
            if (!j->constraint || !j->a || !j->b) continue;
            auto ia = index.find(j->a->state_.get()), ib = index.find(j->b->state_.get());
            if (ia != index.end() && ib != index.end()) parent[root(ia->second)] = root(ib->second);
        }
        std::vector<char> held(bodies.size(), 0);
        for (const RailGuideState* g : guides)
            if (g->rail && g->body && g->body->state_->body->getAngularFactor().isZero())
                if (auto it = index.find(g->body->state_.get()); it != index.end()) held[root(it->second)] = 1;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            RigidbodyState& b = *bodies[i];
            if (!held[root(i)] || !b.inWorld || b.component->isKinematic()) continue;
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }

    void step(float dt) {
        sync();
        holdLockedTrains();
        for (RigidbodyState* s : bodies) {
            if (!s->inWorld) continue;
            btRigidBody& b = *s->body;
            const Rigidbody& c = *s->component;
            s->stepVelocity = vec(b.getLinearVelocity());
            s->stepAngularVelocity = vec(b.getAngularVelocity());
            if (!c.isKinematic()) {
                b.setLinearVelocity(b.getLinearVelocity() * std::max(0.f, 1.f - c.drag() * dt));
                b.setAngularVelocity(b.getAngularVelocity() * std::max(0.f, 1.f - c.angularDrag() * dt));
                b.applyCentralForce(bt(s->force));
                b.applyTorque(bt(s->torque));
                b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
                b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
            }
            for (Collider* t : s->triggers)
                t->state_->object->setWorldTransform(b.getWorldTransform() * t->state_->localToBody);
        }
        for (RailGuideState* g : guides)
            updateGuide(*g);

        world.stepSimulation(dt, 0, dt);
        ++steps;
        // New leaves reach Bullet's fixed tree a couple of steps after they were added, one insertion at a
        // time; a top-down rebuild then keeps ray and overlap queries shallow.
        if (optimizeIn > 0 && --optimizeIn == 0) broadphase.optimize();

        for (RigidbodyState* s : bodies) {
            if (!s->inWorld) continue;
            btRigidBody& b = *s->body;
            const Rigidbody& c = *s->component;
            s->force = s->torque = Vec3{};
            if (c.isKinematic()) continue;
            const float maxW = c.maxAngularVelocity();
            const btScalar w = b.getAngularVelocity().length();
            if (w > maxW) b.setAngularVelocity(b.getAngularVelocity() * (maxW / w));
            b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
            b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
            Transform& t = s->component->transform();
            t.setPosition(vec(b.getCenterOfMassPosition()));
            t.setRotation(quat(b.getOrientation()));
        }
        for (RigidbodyState* s : bodies)
            if (s->inWorld) s->watch.capture(s->component->transform());
        // Rail transitions seen after the move, so the getters measure against the rail under the wheels.
        for (RailGuideState* g : guides)
            if (g->rail) locate(*g, g->body->state_->body->getCenterOfMassPosition());
        dispatchEvents();
    }

    // ---- events ---------------------------------------------------------------------------------------------

    static Collider* colliderOf(const btCollisionObject* o, int index) {
        auto* info = static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
        if (!info) return nullptr;
        if (info->collider) return info->collider;
        if (info->body && index >= 0 && std::size_t(index) < info->body->colliders.size())
            return info->body->colliders[std::size_t(index)];
        return nullptr;
    }

    // kind: 0 enter, 1 stay, 2 exit. To the collider's object and, if different, its body's object.
    void deliverTrigger(Collider& self, Collider& other, int kind) {
        GameObject* targets[2] = {&self.gameObject(), self.state_ && self.state_->body &&
                                                              &self.state_->body->gameObject() != &self.gameObject()
                                                          ? &self.state_->body->gameObject()
                                                          : nullptr};
        const Hook hook = kind == 0 ? Hook::TriggerEnter : kind == 1 ? Hook::TriggerStay : Hook::TriggerExit;
        for (GameObject* go : targets) {
            if (!go || !go->activeInHierarchy() || !(go->hookMask() & hookBit(hook))) continue;
            std::vector<Component*> comps;
            for (const auto& c : go->components())
                if (c->hasHook(hook)) comps.push_back(c.get());
            for (Component* c : comps) {
                if (kind == 0)
                    c->onTriggerEnter(other);
                else if (kind == 1)
                    c->onTriggerStay(other);
                else
                    c->onTriggerExit(other);
            }
        }
    }

    void deliverCollision(Collider& self, const Collision& col) {
        GameObject* targets[2] = {&self.gameObject(), self.state_ && self.state_->body &&
                                                              &self.state_->body->gameObject() != &self.gameObject()
                                                          ? &self.state_->body->gameObject()
                                                          : nullptr};
        for (GameObject* go : targets) {
            if (!go || !go->activeInHierarchy() || !(go->hookMask() & hookBit(Hook::CollisionEnter))) continue;
            std::vector<Component*> comps;
            for (const auto& c : go->components())
                if (c->hasHook(Hook::CollisionEnter)) comps.push_back(c.get());
            for (Component* c : comps)
                c->onCollisionEnter(col);
        }
    }

    struct Touch {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        ContactPoint contact; // as seen from a
    };

    Vec3 pointVelocity(const Collider& c, const Vec3& p) const {
        const ColliderState& s = *c.state_;
        if (!s.body || !s.body->state_ || !s.body->state_->body) return {};
        const RigidbodyState& b = *s.body->state_;
        return b.stepVelocity + Vec3::cross(b.stepAngularVelocity, p - vec(b.body->getCenterOfMassPosition()));
    }

    void dispatchEvents() {
        std::vector<Touch> touches;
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
                const bool swap = c1->state_->serial < c0->state_->serial;
                Touch t{pairKey(c0->state_->serial, c1->state_->serial), swap ? c1 : c0, swap ? c0 : c1, trigger, {}};
                // Bullet's normal points from body 1 toward body 0.
                const Vec3 normal = vec(pt.m_normalWorldOnB);
                t.contact.point = vec(pt.getPositionWorldOnB());
                t.contact.normal = swap ? normal * -1.f : normal;
                t.contact.separation = pt.getDistance();
                touches.push_back(t);
            }
        }
        std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });

        struct Event {
            int kind; // 0 enter, 1 stay, 2 exit, 3 collision enter
            Collider* a;
            Collider* b;
            std::size_t first, count; // contacts in `touches`
        };
        std::vector<Event> events;
        std::vector<PairRecord> nowTrigger, nowCollision;
        for (std::size_t i = 0; i < touches.size();) {
            std::size_t j = i;
            while (j < touches.size() && touches[j].key == touches[i].key)
                ++j;
            const Touch& t = touches[i];
            const PairRecord rec{t.key, t.a, t.b};
            auto& prev = t.trigger ? triggerPairs : collisionPairs;
            const bool was = std::binary_search(prev.begin(), prev.end(), rec,
                                                [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
            if (t.trigger) {
                nowTrigger.push_back(rec);
                events.push_back({was ? 1 : 0, t.a, t.b, i, j - i});
            } else {
                nowCollision.push_back(rec);
                if (!was) events.push_back({3, t.a, t.b, i, j - i});
            }
            i = j;
        }
        for (const PairRecord& p : triggerPairs) {
            const bool still =
                std::binary_search(nowTrigger.begin(), nowTrigger.end(), p,
                                   [](const PairRecord& x, const PairRecord& y) { return x.key < y.key; });
            if (!still) events.push_back({2, p.a, p.b, 0, 0});
        }
        triggerPairs = std::move(nowTrigger);
        collisionPairs = std::move(nowCollision);

        dispatching = true;
        for (const Event& e : events) {
            const bool live = e.a->state_->inWorld && e.b->state_->inWorld;
            if (e.kind == 2) {
                deliverTrigger(*e.a, *e.b, 2);
                deliverTrigger(*e.b, *e.a, 2);
            } else if (!live) {
                continue; // disabled by an earlier callback of this step; its exit went with the disable
            } else if (e.kind < 2) {
                deliverTrigger(*e.a, *e.b, e.kind);
                if (e.a->state_->inWorld && e.b->state_->inWorld) deliverTrigger(*e.b, *e.a, e.kind);
            } else {
                Collision forA, forB;
                forA.collider = e.b;
                forA.rigidbody = e.b->state_->body;
                forB.collider = e.a;
                forB.rigidbody = e.a->state_->body;
                for (std::size_t k = e.first; k < e.first + e.count; ++k) {
                    const ContactPoint& cp = touches[k].contact;
                    forA.contacts.push_back(cp);
                    forB.contacts.push_back({cp.point, cp.normal * -1.f, cp.separation});
                }
                const Vec3 p = forA.contacts.front().point;
                forA.relativeVelocity = pointVelocity(*e.b, p) - pointVelocity(*e.a, p);
                forB.relativeVelocity = forA.relativeVelocity * -1.f;
                deliverCollision(*e.a, forA);
                if (e.a->state_->inWorld && e.b->state_->inWorld) deliverCollision(*e.b, forB);
            }
        }
        dispatching = false;
        flushExits();
    }
};

// ---- PhysicsWorld -------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0.f) return;
    impl_->step(dt);
}

void PhysicsWorld::onObjectDestroyed(ObjectId id) {
    impl_->poses.forget(id);
}

Vec3 PhysicsWorld::gravity() const {
    return vec(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->world.setGravity(bt(g));
    for (RigidbodyState* b : impl_->bodies)
        if (b->inWorld) impl_->applyBodySettings(*b);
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
    if (layersCollide(a, b) == collide) return;
    auto& m = impl_->layerMask;
    if (collide) {
        m[std::size_t(a)] |= 1u << b;
        m[std::size_t(b)] |= 1u << a;
    } else {
        m[std::size_t(a)] &= ~(1u << b);
        m[std::size_t(b)] &= ~(1u << a);
    }
    impl_->layersChanged = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    checkLayer(a);
    checkLayer(b);
    return impl_->layersCollide(a, b);
}

namespace {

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
    impl_->sync();
    const Vec3 dir = ray.direction.normalized();
    if (dir.sqrMagnitude() == 0.f || !(maxDistance > 0.f)) return std::nullopt;
    const float reach = std::min(maxDistance, 1e5f);
    const btVector3 from = bt(ray.origin), to = bt(ray.origin + dir * reach);
    LayerRayCallback cb(from, to, layerMask, hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    Collider* c = Impl::colliderOf(cb.m_collisionObject, cb.childIndex);
    if (!c) return std::nullopt;
    RaycastHit hit;
    hit.collider = c;
    hit.rigidbody = c->state_->body;
    hit.point = vec(cb.m_hitPointWorld);
    hit.normal = vec(cb.m_hitNormalWorld.normalized());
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
    return impl_->bodies.size();
}
std::size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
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
    impl_->colliders.push_back(&c);
    impl_->markDirty(c);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
    ColliderState& s = *c.state_;
    if (!s.registered) return;
    s.registered = false;
    std::erase(impl_->colliders, &c);
    impl_->unplace(c);
    s.shape.reset();
    impl_->dropPairsOf(c, true);
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (c.state_->registered) impl_->markDirty(c);
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
    colliderDisabled(c);
    std::erase(impl_->dirty, &c);
    impl_->dropPairsOf(c, false);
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
    s.rebuild = true;
    impl_->bodies.push_back(&s);
    impl_->bindingsDirty = true;
    impl_->orderDirty = true;
}

void PhysicsWorld::bodyDisabled(Rigidbody& b) {
    RigidbodyState& s = *b.state_;
    if (!s.registered) return;
    s.registered = false;
    impl_->dropConstraintsOf(b);
    if (s.body) {
        b.pendingVelocity_ = vec(s.body->getLinearVelocity());
        b.pendingAngularVelocity_ = vec(s.body->getAngularVelocity());
        if (s.inWorld) impl_->world.removeRigidBody(s.body.get());
    }
    s.inWorld = false;
    // Its colliders find their new place (another body above, or static) at the next sync.
    for (Collider* c : s.colliders) {
        c->state_->body = nullptr;
        c->state_->inWorld = false;
        if (c->state_->registered) impl_->markDirty(*c);
    }
    for (Collider* c : s.triggers) {
        if (c->state_->object) impl_->world.removeCollisionObject(c->state_->object.get());
        c->state_->object.reset();
        c->state_->body = nullptr;
        c->state_->inWorld = false;
        if (c->state_->registered) impl_->markDirty(*c);
    }
    s.colliders.clear();
    s.triggers.clear();
    s.body.reset();
    // The compound's children shapes belong to colliders; the compound itself can go with the body.
    s.compound.reset();
    std::erase(impl_->bodies, &s);
    impl_->bindingsDirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
    if (b.state_->registered) b.state_->rebuild = true;
    if (b.state_->inWorld) impl_->applyBodySettings(*b.state_);
}

void PhysicsWorld::bodyDestroyed(Rigidbody& b) {
    bodyDisabled(b);
}

void PhysicsWorld::railEnabled(Rail& r) {
    if (std::find(impl_->rails.begin(), impl_->rails.end(), &r) == impl_->rails.end()) impl_->rails.push_back(&r);
}

void PhysicsWorld::railDisabled(Rail& r) {
    std::erase(impl_->rails, &r);
    // A guide on this rail looks for another under it at the next step, and derails if there is none. (When a
    // whole scene goes, no step comes and nothing is logged.)
    for (RailGuideState* g : impl_->guides)
        if (g->rail == &r) {
            impl_->releaseGuide(*g);
            g->searched = false;
            g->lostRail = r.gameObject().name();
        }
}

void PhysicsWorld::guideEnabled(RailGuide& g) {
    if (!g.state_) {
        g.state_ = std::make_unique<RailGuideState>();
        g.state_->world = this;
        g.state_->component = &g;
    }
    RailGuideState& s = *g.state_;
    if (s.registered) return;
    s.registered = true;
    s.searched = false;
    impl_->guides.push_back(&s);
}

void PhysicsWorld::guideDisabled(RailGuide& g) {
    RailGuideState& s = *g.state_;
    if (!s.registered) return;
    s.registered = false;
    impl_->releaseGuide(s);
    std::erase(impl_->guides, &s);
}

void PhysicsWorld::jointEnabled(Joint& j) {
    if (!j.state_) {
        j.state_ = std::make_unique<JointState>();
        j.state_->world = this;
        j.state_->component = &j;
    }
    JointState& s = *j.state_;
    if (s.registered) return;
    s.registered = true;
    s.failed = false;
    impl_->joints.push_back(&s);
}

void PhysicsWorld::jointDisabled(Joint& j) {
    JointState& s = *j.state_;
    if (!s.registered) return;
    s.registered = false;
    if (s.constraint) impl_->world.removeConstraint(s.constraint.get());
    s.constraint.reset();
    s.a = s.b = nullptr;
    std::erase(impl_->joints, &s);
}

} // namespace ns
