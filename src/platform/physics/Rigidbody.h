// A simulated body on a scene object. Its shape is the compound of the non-trigger colliders on its object
// and on children that have no nearer body; the centre of mass is the object's origin and the inertia comes
// from those shapes (mass shared by volume). Bodies can be added and removed at run time.
//
// Each physics step (dt = 0.02 s): the continuous forces and torques added since the last step act through
// it; velocity *= max(0, 1 - drag * dt) and angular velocity *= max(0, 1 - angularDrag * dt) before the
// solve (Bullet's own damping stays 0); afterwards the angular speed is capped at maxAngularVelocity and the
// pose is written to the object's Transform. A Transform moved by game code between steps (a teleport, or
// every move of a kinematic body) is pushed to the simulation before the next step. A disabled Rigidbody (or
// one on an inactive object) leaves the simulation; its colliders fall back to the next body above, or static.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vec3.h"
#include "platform/physics/RigidbodyConstraints.h"

#include <memory>

namespace ns {

class PhysicsWorld;
struct RigidbodyState;

enum class ForceMode {
    Force,          // newtons (newton-metres for torque), spread over the step
    Acceleration,   // m/s^2, mass ignored, spread over the step
    Impulse,        // N*s, at once
    VelocityChange, // m/s, at once, mass ignored
};

class Rigidbody : public Component {
    NS_COMPONENT(Rigidbody)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Kilograms, > 0 (std::invalid_argument naming the object otherwise). Default 1.
    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear and angular damping per second as above, >= 0. Defaults 0 and 0.05.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // Radians per second, >= 0. Default 7. The spin is capped after each step; on a rail-guided wheel set the
    // tie to travel hands spin back from the train's momentum, so there it only brakes softly above the cap.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float w);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // Kinematic: moved only by its Transform, pushes dynamic bodies, never pushed.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);

    // World-space velocities (m/s, rad/s).
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // World position of the body (its object's origin) as the simulation has it.
    Vec3 position() const;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    // Velocity of a world point fixed to the body.
    Vec3 getPointVelocity(const Vec3& worldPoint) const;

    // In the physics world now.
    bool isInWorld() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class BodyRegistry;
    friend class ColliderPlacement;
    friend class ContactEvents;
    friend class JointRegistry;
    friend class RailGuidance;
    void changed();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Velocities set before the body is in the world; handed over when it joins.
    Vec3 pendingVelocity_{};
    Vec3 pendingAngularVelocity_{};
    std::unique_ptr<RigidbodyState> state_;
};

} // namespace ns
