// Point-to-point between two bodies plus one angular row keeping body B's local X (a wheel set's axle)
// perpendicular to body A's local Y: B may spin, yaw and pitch under A but not roll it.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace ns {

class PivotConstraint : public btTypedConstraint {
public:
    PivotConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int num, btScalar value, int axis) override;
    btScalar getParam(int num, int axis) const override;

private:
    btVector3 pivotInA_, pivotInB_;
    btScalar erp_ = 0.4f;
    btScalar cfm_ = 0.f;
};

} // namespace ns
