/*
 * Builds a new PivotConstraint on two Bullet bodies, with both anchors converted to Bullet
 * vectors, and hands ownership to the caller; the bodies must outlive it.
 */
#include "platform/physics/PivotJoint.h"

#include "platform/physics/PivotConstraint.h"

namespace ns {

std::unique_ptr<btTypedConstraint> PivotJoint::makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                              const Vec3& anchorB) const {
    return std::make_unique<PivotConstraint>(a, b, btVector3(anchorA.x, anchorA.y, anchorA.z),
                                             btVector3(anchorB.x, anchorB.y, anchorB.z));
}

} // namespace ns
