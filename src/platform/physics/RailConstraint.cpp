#include "platform/physics/RailConstraint.h"

#include "platform/physics/PhysicsState.h"
#include "platform/physics/Rail.h"

namespace ns {

namespace {

btVector3 bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}

struct Frame {
    btVector3 point, tangent, across, up;
};

// The centre line at a distance along the rail; beyond either end it runs straight on.
Frame frameAt(const Rail& rail, float distance) {
    Rail::Sample s = rail.at(distance);
    btVector3 p = bt(s.point), t = bt(s.tangent);
    if (distance > rail.length())
        p += t * (distance - rail.length());
    else if (distance < 0.f)
        p += t * distance;
    btVector3 across = btVector3(0, 1, 0).cross(t);
    if (across.length2() < 1e-8f) across = btVector3(1, 0, 0); // a vertical track has no level axle
    across.normalize();
    return {p, t, across, t.cross(across)};
}

// Bullet's effective mass counts the angular part of a row even on axes the body has frozen, which would
// let a frozen wheel set creep on for several steps; rows see only the axes that can turn.
void setRow(btTypedConstraint::btConstraintInfo2* info, int row, const btVector3& lin, const btVector3& angFull,
            btScalar rhs, const btVector3& angularFactor) {
    const btVector3 ang = angFull * angularFactor;
    const int r = row * info->rowskip;
    for (int c = 0; c < 3; ++c) {
        info->m_J1linearAxis[r + c] = lin[c];
        info->m_J1angularAxis[r + c] = ang[c];
    }
    info->m_constraintError[r] = rhs;
    info->cfm[r] = 0;
}

} // namespace

RailConstraint::RailConstraint(btRigidBody& body, RailGuideState& guide, float wheelRadius)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, body), guide_(guide), wheelRadius_(wheelRadius) {}

void RailConstraint::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = guide_.rail ? 5 : 0;
    info->nub = guide_.rail ? 1 : 0;
}

void RailConstraint::getInfo2(btConstraintInfo2* info) {
    const Rail* rail = guide_.rail;
    if (!rail) return;
    const btTransform& tr = m_rbA.getCenterOfMassTransform();
    const btVector3 x = tr.getOrigin();
    const btVector3 axle = tr.getBasis().getColumn(0);
    const btVector3 v = m_rbA.getLinearVelocity();
    const btScalar dt = info->fps > 0 ? 1 / info->fps : btScalar(0.02);
    const float s0 = guide_.sample.distance;

    Frame f0;
    {
        // The start of the step is where the world located the wheel set just before the solve.
        const btVector3 t = bt(guide_.sample.tangent);
        btVector3 across = btVector3(0, 1, 0).cross(t);
        if (across.length2() < 1e-8f) across = btVector3(1, 0, 0);
        across.normalize();
        f0 = {bt(guide_.sample.point), t, across, t.cross(across)};
    }
    const btScalar vt = v.dot(f0.tangent);
    const Frame fm = frameAt(*rail, s0 + float(vt * dt * 0.5f));
    const Frame fe = frameAt(*rail, s0 + float(vt * dt));
    const btScalar h = rail->railHeight + wheelRadius_;
    const btScalar d = btScalar(guide_.direction);
    const btVector3 af = m_rbA.getAngularFactor();

    // Where the centre should be at the end of the step: on the line there, minus the part of today's error
    // that is not yet corrected.
    const btVector3 c0 = f0.point + f0.up * h;
    const btVector3 ce = fe.point + fe.up * h;
    const btVector3 e0 = x - c0;
    const btVector3 target = ce + (fe.across * e0.dot(f0.across) + fe.up * e0.dot(f0.up)) * (1 - erp_);
    const btVector3 zero(0, 0, 0);
    setRow(info, 0, fm.across, zero, (target - x).dot(fm.across) / dt, af);
    setRow(info, 1, fm.up, zero, (target - x).dot(fm.up) / dt, af);

    // Axle toward the track's cross direction at the end of the step (yaw and roll only; spin stays free).
    const btVector3 a0 = f0.across * d, ae = fe.across * d;
    const btVector3 turn = axle.cross(a0) * erp_ + a0.cross(ae);
    setRow(info, 2, zero, fm.tangent, turn.dot(fm.tangent) / dt, af);
    setRow(info, 3, zero, fm.up, turn.dot(fm.up) / dt, af);

    // Rolling: speed along the heading = spin about the axle x radius.
    setRow(info, 4, fm.tangent * d, fm.across * (-d * wheelRadius_), 0, af);
}

void RailConstraint::setParam(int num, btScalar value, int) {
    if (num == BT_CONSTRAINT_ERP || num == BT_CONSTRAINT_STOP_ERP) erp_ = float(value);
}

btScalar RailConstraint::getParam(int num, int) const {
    return (num == BT_CONSTRAINT_ERP || num == BT_CONSTRAINT_STOP_ERP) ? btScalar(erp_) : btScalar(0);
}

} // namespace ns
