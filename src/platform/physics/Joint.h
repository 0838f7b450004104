// A joint from the body on this object to `connectedBody` (nullptr: to the world). `anchor` is in this
// body's local frame; the connected body's anchor is taken from where the two stand when the joint is made
// (the first physics step after it is enabled). The two bodies do not collide with each other unless
// enableCollision. A joint with no body on its object logs an error naming the object and does nothing.
//
//   HingeJoint  rotation about `axis` (local) only: a door, a lever.
//   BallJoint   point-to-point, any rotation: a coupling between two vehicles.
//   PivotJoint  a bogie pivot: point-to-point, and the connected body's local X (a wheel set's axle) kept
//               perpendicular to this body's local up, so it may spin, yaw and pitch but not roll.
//   FixedJoint  no relative motion.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

#include <memory>

class btRigidBody;
class btTypedConstraint;

namespace ns {

class Rigidbody;
struct JointState;

class Joint : public Component {
    NS_COMPONENT(Joint)
    NS_REFS(Joint, NS_REF(connectedBody))
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{};
    bool enableCollision = false;

    // Made and in the world now.
    bool isInWorld() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The Bullet constraint between a and b (b may be the world's fixed body), frames already resolved.
    virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                              const Vec3& anchorB) const = 0;

protected:
    Joint(const Joint& other);

private:
    friend class PhysicsWorld;
    std::unique_ptr<JointState> state_;
};

} // namespace ns
