#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <stdexcept>

namespace ns {

void BoxCollider::setSize(const Vec3& s) {
    if (!(s.x > 0.f && s.y > 0.f && s.z > 0.f))
        throw std::invalid_argument("BoxCollider on \"" + gameObject().name() + "\": size must be positive");
    size_ = s;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale) const {
    const btVector3 half(std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                         std::fabs(size_.z * scale.z) * 0.5f);
    if (half.x() <= 0.f || half.y() <= 0.f || half.z() <= 0.f) return nullptr;
    auto shape = std::make_unique<btBoxShape>(half);
    // Small boxes keep a margin below their half size so their corners stay where they are drawn.
    shape->setMargin(std::min(0.01f, half.minAxis() * 0.1f));
    return shape;
}

} // namespace ns
