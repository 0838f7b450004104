/*
 * Builds a Bullet hinge from an anchor and an axis in each body's frame, so the bodies must
 * already stand in their intended relative pose.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

namespace ns {

std::unique_ptr<btTypedConstraint> HingeJoint::makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                              const Vec3& anchorB) const {
    // Normalized because Bullet expects a unit axis; `axis` itself may have any non-zero length.
    const btVector3 axisA = btVector3(axis.x, axis.y, axis.z).normalized();
    // The same axis seen from B, as the two stand now.
    const btMatrix3x3 toB =
        b.getCenterOfMassTransform().getBasis().transpose() * a.getCenterOfMassTransform().getBasis();
    return std::make_unique<btHingeConstraint>(a, b, btVector3(anchorA.x, anchorA.y, anchorA.z),
                                               btVector3(anchorB.x, anchorB.y, anchorB.z), axisA, toB * axisA);
}

} // namespace ns
