// The rigid bodies of a PhysicsWorld: which are registered, their Bullet bodies (a compound of their
// colliders' shapes, mass shared by volume), their settings, the order poses are written back in (parents
// before children, then by registration), and what one step does to each body before and after Bullet moves
// it (drag, continuous forces, freezes, the angular speed cap). Private to the physics module.
#pragma once

#include "platform/physics/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace ns {

class ColliderPlacement;

class BodyRegistry {
public:
    explicit BodyRegistry(btDiscreteDynamicsWorld& world);

    // Registered bodies, parents before children once sorted.
    const std::vector<RigidbodyState*>& all() const { return bodies_; }

    void add(RigidbodyState& s);
    // Takes the body out of the Bullet world, keeping its velocities for a return; its colliders stay listed.
    void takeOut(RigidbodyState& s);
    // Drops the Bullet body (its colliders gone elsewhere first) and the registration.
    void erase(RigidbodyState& s);

    // Colliders may have to find another owner (a body came or went above them).
    bool bindingsDirty() const { return bindingsDirty_; }
    void clearBindingsDirty() { bindingsDirty_ = false; }
    void markOrderDirty() { orderDirty_ = true; }
    void sortIfNeeded();

    // Freezes, gravity; a frozen axis holds still at once.
    void applySettings(RigidbodyState& s);
    void applySettingsToAll();
    // Makes the compound and the mass properties again from the body's colliders and puts it in the world.
    void rebuild(RigidbodyState& s);
    void rebuildPending();

    // Bodies moved by game code are teleported (kinematic ones keep their interpolation start); layer changes
    // re-enter the broadphase; colliders moved on their bodies are handed to placement.
    void syncMoved(ColliderPlacement& placement);
    // Drag, continuous forces and freezes, and each body's velocity at the start of the step.
    void beforeStep(float dt);
    // Angular speed cap, freezes, poses written to the Transforms (parents first), forces cleared.
    void afterStep();

private:
    static int depthOf(const GameObject& o);
    btVector3 inertiaOf(const RigidbodyState& s, float mass) const;

    btDiscreteDynamicsWorld& world_;
    btEmptyShape emptyShape_;
    std::vector<RigidbodyState*> bodies_;
    bool bindingsDirty_ = false;
    bool orderDirty_ = false;
};

} // namespace ns
