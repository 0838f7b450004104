// The rail guidance of one wheel set, solved by Bullet with the other constraints each step. Five rows on the
// wheel-set body against the world: lateral and vertical position on the centre line, the axle's yaw and
// roll (across the track, level), and rolling tied to travel (speed along the heading = spin x radius).
// Directions come from the smoothed centre line half a step ahead and targets from the point the wheel set
// reaches by the end of the step, so curves are followed without lag or drift.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace ns {

struct RailGuideState;

class RailConstraint : public btTypedConstraint {
public:
    RailConstraint(btRigidBody& body, RailGuideState& guide, float wheelRadius);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int num, btScalar value, int axis) override;
    btScalar getParam(int num, int axis) const override;

    void setWheelRadius(float r) { wheelRadius_ = r; }
    // Share of the position error removed per step (0..1].
    void setErrorReduction(float erp) { erp_ = erp; }

private:
    RailGuideState& guide_;
    float wheelRadius_;
    float erp_ = 0.8f;
};

} // namespace ns
