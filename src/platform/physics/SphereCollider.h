// A sphere; a non-uniform object scale uses its largest component.
#pragma once

#include "platform/physics/Collider.h"

namespace ns {

class SphereCollider : public Collider {
    NS_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return radius_; }
    // Must be positive; otherwise std::invalid_argument naming the object.
    void setRadius(float r);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    float volume() const override;

private:
    float radius_ = 0.5f;
};

} // namespace ns
