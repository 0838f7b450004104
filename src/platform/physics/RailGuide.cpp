/*
 * Answers questions about where a guide stands on its rail, using state shared with the physics
 * world, and tells that world when the guide is switched on or off. The position getters take a
 * fresh measurement on each call and return zeros while there is no state, rail or body in the
 * world.
 */
#include "platform/physics/RailGuide.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailConstraint.h"
#include "platform/physics/Rigidbody.h"

namespace ns {

RailGuide::RailGuide() = default;
RailGuide::~RailGuide() = default;
// Only the radius is copied; state_ stays empty, so a copy is not on the rail of its source.
RailGuide::RailGuide(const RailGuide& other) : Component(other), wheelRadius(other.wheelRadius) {}

namespace {

// Where the body stands now relative to its rail: measured when asked, so the step does not pay for it.
struct Now {
    Rail::Sample sample;
    float offset = 0.f;
    float speed = 0.f;
};

Now measure(const RailGuideState& s, float wheelRadius) {
    Now n;
    if (!s.rail || !s.body || !s.body->isInWorld()) return n;
    const Vec3 x = s.body->position();
    n.sample = s.rail->closest(x, s.segment);
    const Vec3 t = n.sample.tangent;
    Vec3 across = Vec3::cross(Vec3::up(), t).normalized();
    // On a vertical tangent the cross product with up has no usable direction, so world right
    // stands in; 0.5 separates a unit vector (squared length 1) from a zero one.
    if (across.sqrMagnitude() < 0.5f) across = Vec3::right();
    const Vec3 up = Vec3::cross(t, across);
    Vec3 centre = n.sample.point + up * (s.rail->railHeight + wheelRadius);
    // Past a dead end the line runs straight on (the next step releases the wheel set).
    centre += t * Vec3::dot(x - centre, t);
    // The along-track part was cancelled above, so 0.03 sideways and 0.04 up measure as 0.05.
    n.offset = (x - centre).magnitude();
    // Signed by heading: -5 along the tangent with direction -1 reads as +5.
    n.speed = Vec3::dot(s.body->velocity(), t) * float(s.direction);
    return n;
}

} // namespace

Rail* RailGuide::currentRail() const {
    return state_ ? state_->rail : nullptr;
}
float RailGuide::distanceAlong() const {
    return state_ ? measure(*state_, wheelRadius).sample.distance : 0.f;
}
float RailGuide::lateralOffset() const {
    return state_ ? measure(*state_, wheelRadius).offset : 0.f;
}
float RailGuide::speedAlong() const {
    return state_ ? measure(*state_, wheelRadius).speed : 0.f;
}
int RailGuide::directionOnRail() const {
    return state_ ? state_->direction : 1;
}
bool RailGuide::derailed() const {
    return state_ && state_->derailed;
}

void RailGuide::onEnable() {
    auto* world = engine().system<PhysicsWorld>();
    if (!world) {
        engine().log().error("RailGuide on \"" + gameObject().name() +
                             "\": the engine has no PhysicsWorld, the guide does nothing");
        return;
    }
    world->guideEnabled(*this);
}

void RailGuide::onDisable() {
    if (state_ && state_->world) state_->world->guideDisabled(*this);
}

void RailGuide::onDestroy() {
    onDisable();
}

} // namespace ns
