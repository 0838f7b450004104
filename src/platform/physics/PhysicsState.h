// Bookkeeping the physics world keeps on each physics component: the Bullet objects that stand for it and
// what the world needs to notice changes. Private to the physics module.
#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Rail.h"
#include "platform/physics/TransformWatch.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ns {

class Collider;
class GameObject;
class Joint;
class PhysicsWorld;
class RailConstraint;
class RailGuide;
class Rigidbody;
struct RigidbodyState;

// What the broadphase filter and the event dispatch read from a btCollisionObject's user pointer.
struct PhysicsObjectInfo {
    GameObject* object = nullptr;   // whose layer applies
    Collider* collider = nullptr;   // a collider's own object (static or trigger); nullptr for a body
    RigidbodyState* body = nullptr; // the body it belongs to (a body's own object: that body)
    bool trigger = false;
    int layer = 0; // cached; a change re-adds the object to the broadphase
};

struct ColliderState {
    PhysicsWorld* world = nullptr;
    std::uint32_t serial = 0;
    bool registered = false; // enabled on an active object
    bool dirty = false;      // needs placing again
    bool inWorld = false;
    std::unique_ptr<btCollisionShape> shape; // scaled, around the collider's centre
    Vec3 shapeScale{};
    std::unique_ptr<btCollisionObject> object; // static and trigger colliders
    PhysicsObjectInfo info;
    Rigidbody* body = nullptr; // owner body (compound child or trigger riding on it)
    int childIndex = -1;       // in the body's compound
    btTransform localToBody = btTransform::getIdentity();
    TransformWatch watch; // colliders on a body: the chain up to the body
    int poseEntry = -1;   // static colliders: their entry in the world's PoseTable
};

struct RigidbodyState {
    PhysicsWorld* world = nullptr;
    Rigidbody* component = nullptr;
    std::uint32_t serial = 0;
    bool registered = false;
    bool rebuild = true; // compound or mass properties changed
    bool inWorld = false;
    int depth = 0; // in the hierarchy, for writing poses parents first
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    PhysicsObjectInfo info;
    std::vector<Collider*> colliders; // compound children, in serial order
    std::vector<Collider*> triggers;  // trigger colliders riding on this body
    TransformWatch watch;
    Vec3 force{}, torque{};                     // continuous, world space, cleared after each step
    Vec3 stepVelocity{}, stepAngularVelocity{}; // at the start of the last step, for relative velocities
};

struct RailGuideState {
    PhysicsWorld* world = nullptr;
    RailGuide* component = nullptr;
    bool registered = false;
    bool derailed = false;
    bool searched = false; // tried to attach (a failure is logged once)
    std::string lostRail;  // the rail just taken from under it, if any
    Rail* rail = nullptr;
    int segment = -1;
    Rail::Sample sample; // where it stood at the start of the step
    int direction = 1;
    Rigidbody* body = nullptr;
    std::unique_ptr<RailConstraint> constraint;
};

struct JointState {
    PhysicsWorld* world = nullptr;
    Joint* component = nullptr;
    bool registered = false;
    bool failed = false; // logged once
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
};

} // namespace ns
