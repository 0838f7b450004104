// An axis-aligned (in the object's frame) box of the given full size.
#pragma once

#include "platform/physics/Collider.h"

namespace ns {

class BoxCollider : public Collider {
    NS_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vec3 size() const { return size_; }
    // Every component must be positive; otherwise std::invalid_argument naming the object.
    void setSize(const Vec3& s);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    float volume() const override { return size_.x * size_.y * size_.z; }

private:
    Vec3 size_ = Vec3::one();
};

} // namespace ns
