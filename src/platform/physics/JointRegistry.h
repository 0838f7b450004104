// The joints of a PhysicsWorld: each is made into a Bullet constraint once the bodies at both ends are
// simulated (the connected body's anchor taken from where the two stand then), and dropped when either body
// leaves, to be made again when it is back. Private to the physics module.
#pragma once

#include "platform/physics/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace ns {

class System;

class JointRegistry {
public:
    JointRegistry(btDiscreteDynamicsWorld& world, const System& owner);

    const std::vector<JointState*>& all() const { return joints_; }

    void add(JointState& j);
    void remove(JointState& j);
    // Makes every joint that can be made now.
    void makePending();
    // Constraints that hold this body go with it.
    void dropBody(const Rigidbody& body);
    // Takes every constraint out of the Bullet world (the world is going).
    void detachAll();

private:
    void make(JointState& j);

    btDiscreteDynamicsWorld& world_;
    const System& owner_; // its engine's log, for errors naming the object
    std::vector<JointState*> joints_;
};

} // namespace ns
