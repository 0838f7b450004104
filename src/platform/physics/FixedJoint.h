// No relative motion.
#pragma once

#include "platform/physics/Joint.h"

namespace ns {

// Ties two bodies rigidly: makeConstraint builds a Bullet fixed constraint that holds the relative
// pose they have at that moment.
class FixedJoint : public Joint {
    NS_MESSAGES_DERIVED(FixedJoint, Joint)
public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint&) = default;

    std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody& b, const Vec3& anchorA,
                                                      const Vec3& anchorB) const override;
};

} // namespace ns
