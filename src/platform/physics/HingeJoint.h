// Rotation about `axis` (in this body's local frame) only: a door, a lever.
#pragma once

#include "platform/physics/Joint.h"

namespace ns {

class HingeJoint : public Joint {
    NS_MESSAGES_DERIVED(HingeJoint, Joint)
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint&) = default;
    Vec3 axis = Vec3::right();

    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                      const Vec3& anchorB) const override;
};

} // namespace ns
