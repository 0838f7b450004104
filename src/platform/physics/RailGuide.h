// Keeps a wheel-set body on the track. On the first physics step after it is enabled it attaches to the
// nearest guiding Rail (within 1 m of the centre line); from then on a constraint of the physics world holds
// the body's centre wheelRadius (+ the rail's railHeight) above the centre line, its axle (local X) across
// the track and level, leaves it free along the track, and ties rolling to travel:
//
//     speed along heading = spin about the axle x wheelRadius,  heading = cross(axle, track up)
//
// so a positive torque about local X drives the wheel set toward cross(local X, up), which is its local +Z
// while it stands upright (the wheel spins, so its own Z turns with it). A rotation freeze (all three axes)
// stops it at once, and while it lasts the bodies joined to it (bogies, the vehicle body, coupled vehicles)
// start every step at rest, as locked wheels on rails hold a train. Drag, angular drag and mass act through
// the tie. Guidance is exact for at most two wheel sets (or two bogies) under one rigid body: a straight body
// cannot sit on four points of a curve.
//
// Leaving the end of its rail it continues onto a guiding rail that starts or ends within 2 cm of that end
// (the branch whose colliders are enabled at a junction). With no such rail it runs off the end: released,
// as when the speed along the track exceeds the rail's derailSpeed (a derailment, logged); the body then
// falls as an ordinary body.
#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace ns {

class Rail;
class Rigidbody;
struct RailGuideState;

class RailGuide : public Component {
    NS_COMPONENT(RailGuide)
public:
    RailGuide();
    RailGuide(const RailGuide& other);
    ~RailGuide() override;

    // Metres, > 0.
    float wheelRadius = 0.5f;

    // nullptr before it attaches and after a derailment.
    Rail* currentRail() const;
    // Distance along currentRail() from its first point.
    float distanceAlong() const;
    // Distance of the wheel set's centre from where the guide holds it (lateral and vertical together).
    float lateralOffset() const;
    // Signed speed along the heading defined above (m/s).
    float speedAlong() const;
    // +1 when the heading runs toward increasing distance along the rail, -1 otherwise.
    int directionOnRail() const;
    bool derailed() const;
    bool isGuided() const { return currentRail() != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class RailConstraint;
    std::unique_ptr<RailGuideState> state_;
};

} // namespace ns
