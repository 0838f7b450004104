/*
 * Checks a cylinder's sizes and builds the matching Bullet shape. Each setter validates before it
 * assigns, so a rejected value leaves the old one, then calls shapeChanged to have the shape
 * rebuilt.
 */
#include "platform/physics/CylinderCollider.h"

#include "platform/core/GameObject.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {

void CylinderCollider::setRadius(float r) {
    // Written as a negation so that NaN is rejected too.
    if (!(r > 0.f))
        throw std::invalid_argument("CylinderCollider on \"" + gameObject().name() + "\": radius must be positive");
    radius_ = r;
    shapeChanged();
}

void CylinderCollider::setHeight(float h) {
    if (!(h > 0.f))
        throw std::invalid_argument("CylinderCollider on \"" + gameObject().name() + "\": height must be positive");
    height_ = h;
    shapeChanged();
}

void CylinderCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2)
        throw std::invalid_argument("CylinderCollider on \"" + gameObject().name() + "\": direction " +
                                    std::to_string(axis) + " is not 0, 1 or 2");
    direction_ = axis;
    shapeChanged();
}

float CylinderCollider::volume() const {
    return 3.14159265f * radius_ * radius_ * height_;
}

std::unique_ptr<btCollisionShape> CylinderCollider::makeShape(const Vec3& scale) const {
    const float along = std::fabs(scale[direction_]);
    // The cross-section stays round by taking the larger of the two other scales. With direction
    // 0, radius 0.5, height 1 and scale (2, 1, 3), r is 1.5 and half is 1, giving half extents (1,
    // 1.5, 1.5).
    const float across = std::max(std::fabs(scale[(direction_ + 1) % 3]), std::fabs(scale[(direction_ + 2) % 3]));
    const float r = radius_ * across;
    const float half = height_ * along * 0.5f;
    if (r <= 0.f || half <= 0.f) return nullptr;
    switch (direction_) {
    case 0:
        return std::make_unique<btCylinderShapeX>(btVector3(half, r, r));
    case 2:
        return std::make_unique<btCylinderShapeZ>(btVector3(r, r, half));
    default:
        return std::make_unique<btCylinderShape>(btVector3(r, half, r));
    }
}

} // namespace ns
