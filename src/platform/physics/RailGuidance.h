// The rail guidance of a PhysicsWorld: the guiding rails, and per RailGuide where its wheel set stands on
// them. Before each step every guide is attached to the nearest rail (once), moved onto the rail joined at
// an end it passed, or released (run off a dead end, over the rail's derail speed, its rail taken away);
// its RailConstraint then holds the wheel set to the line during the Bullet step. A locked train (a guided
// wheel set with its rotation frozen) holds every body joined to it at rest. Private to the physics module.
#pragma once

#include "platform/physics/PhysicsState.h"

#include <btBulletDynamicsCommon.h>

#include <string>
#include <vector>

namespace ns {

class System;

class RailGuidance {
public:
    RailGuidance(btDiscreteDynamicsWorld& world, const System& owner);

    void addRail(Rail& r);
    // A guide on this rail looks for another under it at the next step, and derails if there is none.
    void removeRail(Rail& r);
    void addGuide(RailGuideState& g);
    void removeGuide(RailGuideState& g);
    // The guides of a body that leaves let go; they attach again when it is back.
    void dropBody(const Rigidbody& body);

    // Wheel sets locked on the rails hold their train: the bodies joined to a guided wheel set whose rotation
    // is frozen start the step at rest.
    void holdLockedTrains(const std::vector<RigidbodyState*>& bodies, const std::vector<JointState*>& joints);
    // Before the Bullet step: attach, follow onto joined rails, derail.
    void beforeStep();
    // After it: rail transitions seen after the move, so the getters measure against the rail under the wheels.
    void afterStep();
    // Takes every constraint out of the Bullet world (the world is going).
    void detachAll();

private:
    // Guided, with its wheel set's rotation frozen.
    static bool locked(const RailGuideState& g);
    float guideHeight(const RailGuideState& g, const Rail& r) const;
    btVector3 guidedCentre(const RailGuideState& g, const Rail& r, const Rail::Sample& s) const;
    void release(RailGuideState& g);
    void derail(RailGuideState& g, const std::string& why);
    void attach(RailGuideState& g);
    Rail* continuation(const Rail& from, bool atEnd, bool& entersAtStart) const;
    bool locate(RailGuideState& g, const btVector3& x, bool* pastEndOut = nullptr);
    void update(RailGuideState& g);

    btDiscreteDynamicsWorld& world_;
    const System& owner_; // its engine's log, for errors naming the object
    std::vector<Rail*> rails_;
    std::vector<RailGuideState*> guides_;
};

} // namespace ns
