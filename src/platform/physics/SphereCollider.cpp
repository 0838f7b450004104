/*
 * Checks a sphere's radius, computes its volume and builds its Bullet shape for a given scale.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/GameObject.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {

void SphereCollider::setRadius(float r) {
    if (!(r > 0.f))
        throw std::invalid_argument("SphereCollider on \"" + gameObject().name() + "\": radius must be positive");
    radius_ = r;
    shapeChanged();
}

float SphereCollider::volume() const {
    return 4.f / 3.f * 3.14159265f * radius_ * radius_ * radius_;
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale) const {
    // Absolute values let mirrored objects work: scale (-2, 1, 1) with radius 0.5 gives a radius
    // of 1.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // A scale of zero on all axes yields no shape, so callers must accept null.
    if (s <= 0.f) return nullptr;
    return std::make_unique<btSphereShape>(radius_ * s);
}

} // namespace ns
