// A cylinder along one local axis (direction 0 = X, 1 = Y, 2 = Z): a wheel spinning about its local X uses
// direction 0. height is the full length along the axis.
#pragma once

#include "platform/physics/Collider.h"

namespace ns {

class CylinderCollider : public Collider {
    NS_COMPONENT(CylinderCollider)
public:
    CylinderCollider() = default;
    CylinderCollider(const CylinderCollider&) = default;

    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    // Radius and height positive, direction 0..2; otherwise std::invalid_argument naming the object.
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(int axis);

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    float volume() const override;

private:
    float radius_ = 0.5f;
    float height_ = 1.f;
    int direction_ = 1;
};

} // namespace ns
