/*
 * Supplies Bullet's constraint solver with four rows that pin one point of A to one point of B and
 * hold B's local X at right angles to A's local Y. Bullet asks getInfo1 for the row count, then
 * getInfo2 fills the rows from the current poses, using the error share and softness kept by
 * setParam.
 */
#include "platform/physics/PivotConstraint.h"

namespace ns {

PivotConstraint::PivotConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB)
    : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b), pivotInA_(pivotInA), pivotInB_(pivotInB) {}

void PivotConstraint::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = 4;
    info->nub = 2;
}

void PivotConstraint::getInfo2(btConstraintInfo2* info) {
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    const btVector3 ra = ta.getBasis() * pivotInA_;
    const btVector3 rb = tb.getBasis() * pivotInB_;
    // Turns a position error into the speed that removes the erp_ share of it in one step: at 60
    // steps a second, 0.4 gives k = 24, so a 0.01 m gap asks for 0.24 m/s.
    const btScalar k = info->fps * erp_;
    const int s = info->rowskip;
    // Only the axes each body can turn about (Bullet's effective mass would count frozen ones too).
    const btVector3 fa = m_rbA.getAngularFactor(), fb = m_rbB.getAngularFactor();
    // Rows 0..2: the two anchor points meet (J v = velocity of A's anchor - velocity of B's anchor).
    for (int j = 0; j < 3; ++j) {
        btVector3 e(0, 0, 0);
        e[j] = 1;
        const btVector3 angA = ra.cross(e) * fa;
        const btVector3 angB = -rb.cross(e) * fb;
        for (int c = 0; c < 3; ++c) {
            info->m_J1linearAxis[j * s + c] = e[c];
            info->m_J1angularAxis[j * s + c] = angA[c];
            info->m_J2linearAxis[j * s + c] = -e[c];
            info->m_J2angularAxis[j * s + c] = angB[c];
        }
        info->m_constraintError[j * s] = k * ((tb.getOrigin() + rb)[j] - (ta.getOrigin() + ra)[j]);
        info->cfm[j * s] = cfm_;
    }
    // Row 3: axle of B . up of A = 0.
    const btVector3 axle = tb.getBasis().getColumn(0);
    const btVector3 up = ta.getBasis().getColumn(1);
    // The dot product axle . up changes at (spin of B - spin of A) . n, which is why n enters with
    // opposite signs below and the error is -k times the dot product.
    const btVector3 n = axle.cross(up);
    const int r = 3 * s;
    for (int c = 0; c < 3; ++c) {
        info->m_J1angularAxis[r + c] = -n[c] * fa[c];
        info->m_J2angularAxis[r + c] = n[c] * fb[c];
    }
    info->m_constraintError[r] = -k * axle.dot(up);
    info->cfm[r] = cfm_;
}

void PivotConstraint::setParam(int num, btScalar value, int) {
    if (num == BT_CONSTRAINT_ERP || num == BT_CONSTRAINT_STOP_ERP)
        erp_ = value;
    else if (num == BT_CONSTRAINT_CFM || num == BT_CONSTRAINT_STOP_CFM)
        cfm_ = value;
}

btScalar PivotConstraint::getParam(int num, int) const {
    if (num == BT_CONSTRAINT_ERP || num == BT_CONSTRAINT_STOP_ERP) return erp_;
    if (num == BT_CONSTRAINT_CFM || num == BT_CONSTRAINT_STOP_CFM) return cfm_;
    return 0;
}

} // namespace ns
