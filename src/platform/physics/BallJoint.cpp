/*
 * Builds Bullet's point-to-point constraint, which holds one anchor on each body together; each
 * anchor is given in its own body's local frame.
 */
#include "platform/physics/BallJoint.h"

#include <btBulletDynamicsCommon.h>

namespace ns {

std::unique_ptr<btTypedConstraint> BallJoint::makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                             const Vec3& anchorB) const {
    return std::make_unique<btPoint2PointConstraint>(a, b, btVector3(anchorA.x, anchorA.y, anchorA.z),
                                                     btVector3(anchorB.x, anchorB.y, anchorB.z));
}

} // namespace ns
