#include "platform/physics/RailGuide.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailConstraint.h"

namespace ns {

RailGuide::RailGuide() = default;
RailGuide::~RailGuide() = default;
RailGuide::RailGuide(const RailGuide& other) : Component(other), wheelRadius(other.wheelRadius) {}

Rail* RailGuide::currentRail() const { return state_ ? state_->rail : nullptr; }
float RailGuide::distanceAlong() const { return state_ ? state_->sample.distance : 0.f; }
float RailGuide::lateralOffset() const { return state_ ? state_->lateralOffset : 0.f; }
float RailGuide::speedAlong() const { return state_ ? state_->speedAlong : 0.f; }
int RailGuide::directionOnRail() const { return state_ ? state_->direction : 1; }
bool RailGuide::derailed() const { return state_ && state_->derailed; }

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

void RailGuide::onDestroy() { onDisable(); }

} // namespace ns
