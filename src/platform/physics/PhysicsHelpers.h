// Small conversions the physics module's parts share: our vectors and poses to Bullet's and back, and the
// object name as log lines quote it. Private to the physics module.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Quat.h"
#include "platform/core/Transform.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <string>

namespace ns::physics {

inline btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quat quat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform worldPose(const Transform& t) {
    return btTransform(bt(t.rotation()), bt(t.position()));
}

// Where a collider's shape sits in the world: its object's pose with the centre offset (scaled).
inline btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(bt(t.rotation()), bt(t.transformPoint(c.center())));
}

inline std::string quoted(const GameObject& o) {
    return "\"" + o.name() + "\"";
}

// Takes an object out of the broadphase and puts it back, so the pair filter sees a changed layer.
inline void readd(btDiscreteDynamicsWorld& world, btCollisionObject* obj) {
    if (auto* rb = btRigidBody::upcast(obj)) {
        world.removeRigidBody(rb);
        world.addRigidBody(rb);
    } else {
        world.removeCollisionObject(obj);
        world.addCollisionObject(obj);
    }
}

} // namespace ns::physics
