// Base of the collision shapes on a scene object. A collider belongs to the nearest Rigidbody on its object
// or above it (its shape joins that body's compound shape); with no body above it is static. A trigger
// collider reports overlaps (onTriggerEnter / Stay / Exit) and never pushes anything.
//
// The collider takes part while it is enabled and its object is active in the hierarchy; disabling it (or
// deactivating / destroying its object) while it touches a trigger sends the trigger exit at once.
// Shape sizes are in the object's local units and scale with the object's world scale.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"

#include <memory>

class btCollisionShape;

namespace ns {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

class Collider : public Component {
    NS_COMPONENT(Collider)
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in local units.
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);
    // Contact friction and bounciness (0..1); the pair uses the product of frictions, the larger bounciness.
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The body this collider currently belongs to (nullptr: static or not in the world yet).
    Rigidbody* attachedRigidbody() const;
    // In the physics world now (enabled, active, shape built).
    bool isInWorld() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // A Bullet shape of this collider at the given world scale, without the centre offset; nullptr when the
    // sizes cannot make one (an error naming the object is logged by the world).
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const = 0;
    // Volume of the unscaled shape, for sharing a body's mass among its colliders.
    virtual float volume() const = 0;
    // Only for static colliders (triangle meshes).
    virtual bool staticOnly() const { return false; }

protected:
    Collider(const Collider& other);
    // Subclasses call this when a size changes, so the world rebuilds the shape.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class BodyRegistry;
    friend class ColliderPlacement;
    friend class ContactEvents;

    bool isTrigger_ = false;
    Vec3 center_{};
    float friction_ = 0.6f;
    float bounciness_ = 0.f;
    std::unique_ptr<ColliderState> state_; // owned by the world's bookkeeping, never copied
};

} // namespace ns
