/*
 * Validates a capsule's dimensions and builds its Bullet shape along the chosen axis. Each setter
 * stores an accepted value and then reports the change through shapeChanged(); a rejected value
 * throws and leaves the collider as it was.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/GameObject.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {

void CapsuleCollider::setRadius(float r) {
    // Written as a negated test so that NaN is refused too.
    if (!(r > 0.f))
        throw std::invalid_argument("CapsuleCollider on \"" + gameObject().name() + "\": radius must be positive");
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (!(h > 0.f))
        throw std::invalid_argument("CapsuleCollider on \"" + gameObject().name() + "\": height must be positive");
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // The axis later indexes the scale vector, so it has to stay within 0..2.
    if (axis < 0 || axis > 2)
        throw std::invalid_argument("CapsuleCollider on \"" + gameObject().name() + "\": direction " +
                                    std::to_string(axis) + " is not 0, 1 or 2");
    direction_ = axis;
    shapeChanged();
}

float CapsuleCollider::volume() const {
    const float r = radius_;
    // The height includes both caps: radius 0.5 and height 2 leave a cylinder of length 1.
    const float cyl = std::max(0.f, height_ - 2.f * r);
    return 3.14159265f * r * r * cyl + 4.f / 3.f * 3.14159265f * r * r * r;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale) const {
    const float along = std::fabs(scale[direction_]);
    // The larger cross scale wins because a capsule stays round: scale (1, 2, 1.5) along y turns
    // radius 0.5 into 0.75.
    const float across = std::max(std::fabs(scale[(direction_ + 1) % 3]), std::fabs(scale[(direction_ + 2) % 3]));
    const float r = radius_ * across;
    const float h = height_ * along;
    if (r <= 0.f || h <= 0.f) return nullptr;
    // The straight part between the caps; a capsule shorter than its diameter is a sphere.
    const float straight = std::max(0.f, h - 2.f * r);
    switch (direction_) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
        return std::make_unique<btCapsuleShape>(r, straight);
    }
}

} // namespace ns
