// A bogie pivot: point-to-point, and the connected body's local X (a wheel set's axle) kept perpendicular to
// this body's local up, so the wheel set may spin, yaw and pitch under the body but not roll it.
#pragma once

#include "platform/physics/Joint.h"

namespace ns {

class PivotJoint : public Joint {
    NS_MESSAGES_DERIVED(PivotJoint, Joint)
public:
    PivotJoint() = default;
    PivotJoint(const PivotJoint&) = default;

    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                      const Vec3& anchorB) const override;
};

} // namespace ns
