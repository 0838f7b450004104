// Where each collider of a PhysicsWorld stands in the simulation: a child of the compound of the nearest
// registered body above it, a trigger riding on that body, or a static (or static trigger) object of its
// own. Keeps the registered colliders, the ones waiting to be placed again (enabled, resized, re-parented,
// moved on their body) and the pose table that notices static colliders moved by game code. Private to the
// physics module.
#pragma once

#include "platform/core/ObjectId.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PoseTable.h"

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <vector>

namespace ns {

class BodyRegistry;
class System;

class ColliderPlacement {
public:
    ColliderPlacement(btDiscreteDynamicsWorld& world, BodyRegistry& bodies, const System& owner);

    const std::vector<Collider*>& all() const { return colliders_; }

    void add(Collider& c);
    // Out of the simulation and the registry, its shape dropped.
    void remove(Collider& c);
    void forget(Collider& c); // destroyed: no longer waiting to be placed
    void markDirty(Collider& c);

    // While a sync runs, a body a collider leaves is rebuilt once at its end rather than at once.
    void setInSync(bool on) { inSync_ = on; }

    // Colliders whose owner body changed (a body came or went above them) wait to be placed again.
    void rebind();
    // Static colliders moved by game code follow: one pass over the pose table, chains only on a change.
    void followStatics();
    // Places again every collider waiting, in serial order, then rebuilds the bodies they touched. Returns
    // how many were placed.
    std::size_t placeWaiting();
    // The colliders of a body that leaves: each waits to find its new place (another body above, or static).
    void detachFrom(RigidbodyState& body);
    // Trigger colliders riding on bodies, put where their bodies stand now.
    void placeRidingTriggers(const std::vector<RigidbodyState*>& bodies);
    // The same after a step, their broadphase boxes too, so queries before the next step see them there.
    void followBodies(const std::vector<RigidbodyState*>& bodies);

    void objectDestroyed(ObjectId id) { poses_.forget(id); }

private:
    Rigidbody* ownerOf(const Collider& c) const;
    void unplace(Collider& c);
    void place(Collider& c);

    btDiscreteDynamicsWorld& world_;
    BodyRegistry& bodies_;
    const System& owner_;              // its engine's log, for errors naming the object
    std::vector<Collider*> colliders_; // registered
    PoseTable poses_;                  // above static colliders
    std::vector<Collider*> dirty_;
    bool inSync_ = false;
};

} // namespace ns
