// Point-to-point, any rotation: a coupling between two vehicles.
#pragma once

#include "platform/physics/Joint.h"

namespace ns {

class BallJoint : public Joint {
    NS_MESSAGES_DERIVED(BallJoint, Joint)
public:
    BallJoint() = default;
    BallJoint(const BallJoint&) = default;

    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                      const Vec3& anchorB) const override;
};

} // namespace ns
