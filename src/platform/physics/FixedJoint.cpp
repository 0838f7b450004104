#include "platform/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace ns {

std::unique_ptr<btTypedConstraint> FixedJoint::makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                              const Vec3& anchorB) const {
    // Frames at the anchors; B's frame turned so the two coincide as they stand now.
    btTransform fa = btTransform::getIdentity();
    fa.setOrigin(btVector3(anchorA.x, anchorA.y, anchorA.z));
    const btTransform worldA = a.getCenterOfMassTransform() * fa;
    const btTransform fb = b.getCenterOfMassTransform().inverse() * worldA;
    (void)anchorB;
    return std::make_unique<btFixedConstraint>(a, b, fa, fb);
}

} // namespace ns
