// The physics of one Engine, on a Bullet discrete dynamics world: engine.addSystem<PhysicsWorld>().
//
// One fixed step (0.02 s of scaled time, called by the engine after the components' fixedUpdate):
//   1. components added, enabled, disabled or moved since the last step reach the simulation (a Transform
//      moved by game code is a teleport; kinematic bodies follow their Transforms);
//   2. each body's drag, angular drag and continuous forces are applied, then one Bullet step of dt
//      (no substeps: runs repeat exactly) with the rail constraints and joints;
//   3. body poses are written to their Transforms, parents first;
//   4. trigger enter / stay (every step) / exit and collision enter go to the components of both objects
//      (the collider's object and, if different, the object of its body), enabled or not, on active objects:
//      all enters, then stays, then exits, then collision enters, each kind in pair order, so runs repeat
//      exactly (ContactEvents).
// The parts: BodyRegistry (bodies), ColliderPlacement (where colliders stand), RailGuidance (rails and wheel
// sets), JointRegistry (joints), ContactEvents (the event buffer).
// Triggers and collisions need a body on at least one side. A collider disabled, deactivated or destroyed
// while it touches a trigger sends the exit at once (after the current dispatch when that happens inside a
// callback).
//
// Layers: a body collides under its own object's layer; a static or trigger collider under its object's
// layer. All layer pairs collide until setLayerCollision says otherwise.
#pragma once

#include "platform/core/System.h"
#include "platform/core/Vec3.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace ns {

class Collider;
class Joint;
class Rail;
class RailGuide;
class Rigidbody;

class PhysicsWorld : public System {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(float dt) override;
    void onObjectDestroyed(ObjectId id) override;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);
    // Constraint solver iterations per step. Default 10: a 40 kg body on bogies on 1 kg wheel sets keeps its
    // wheel sets within about 6 mm of the line through reverse curves at 30 m/s; 20 halves that at twice the
    // solver cost.
    int solverIterations() const;
    void setSolverIterations(int n);

    // Layers 0..31; anything else throws std::invalid_argument naming the layer.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // The first collider along the ray within maxDistance whose object's layer is in layerMask (bit n =
    // layer n). Colliders of the world as of the last step (or the last sync).
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = kAllLayers, bool hitTriggers = true);

    // Brings pending additions, removals and moves into the simulation now (the step does it anyway).
    void sync();

    // Counts, for tests and benchmarks.
    std::uint64_t stepCount() const;
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Rail;
    friend class RailGuide;
    friend class Joint;

    // Component notifications.
    void colliderEnabled(Collider& c);
    void colliderDisabled(Collider& c);
    void colliderChanged(Collider& c);
    void colliderDestroyed(Collider& c);
    void bodyEnabled(Rigidbody& b);
    void bodyDisabled(Rigidbody& b);
    void bodyChanged(Rigidbody& b);
    void bodyDestroyed(Rigidbody& b);
    void railEnabled(Rail& r);
    void railDisabled(Rail& r);
    void guideEnabled(RailGuide& g);
    void guideDisabled(RailGuide& g);
    void jointEnabled(Joint& j);
    void jointDisabled(Joint& j);

    std::unique_ptr<Impl> impl_;
};

} // namespace ns
