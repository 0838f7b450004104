// Plays an AnimatorController on its object: keeps the parameter values, the current state and its time,
// takes transitions and poses the object from the current state's clip. Runs on update in scaled game time
// (deltaTime x speed x the state's speed), so at time scale 0 nothing moves, no transition is taken and no
// event fires. The state and the parameters are kept while the object is inactive or the animator disabled.
//
// Parameters are set and read by name. A name the controller does not declare, or a call that does not fit
// the parameter's type (setBool on an integer), logs one warning per name naming the object and changes
// nothing. A trigger stays set until a transition that tests it is taken or resetTrigger clears it.
#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Animator : public Component {
    NS_COMPONENT(Animator)

public:
    Animator() = default;
    // Validates the controller (std::invalid_argument from AnimatorController::validate).
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Takes a controller (validated; nullptr leaves the animator without one) and starts over: parameters
    // at their defaults, the default state at time 0.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    // Whether a trigger is set and not yet consumed.
    bool isTriggerSet(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // Jumps to a state at a normalised time and poses the object at once. An unknown state logs a warning.
    void play(std::string_view state, float normalisedTime = 0.f);

    // The current state's name; empty without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view state) const { return controller_ && currentStateName() == state; }
    // Seconds played in the current state.
    float stateTime() const { return time_; }
    // stateTime / length: 1 at the end of the first play, 2.5 halfway through the third loop of a looping
    // state; a non-looping state goes on counting past 1 while it holds its last pose.
    float normalizedTime() const;

    float speed() const { return speed_; }
    // Multiplies the game time the animator plays; negative or non-finite throws std::invalid_argument.
    void setSpeed(float speed);

    // One animator step of dt seconds of game time (already scaled): first the transition (at most one),
    // then the state's time advances, its events due fire and the object takes the clip's pose. dt <= 0
    // does nothing; a non-finite dt throws std::invalid_argument. update() calls it with deltaTime.
    void step(float dt);
    void update() override;

private:
    struct Cond {
        int parameter;
        AnimatorController::Test test;
        float threshold;
    };
    struct Link {
        int from; // -1: any state
        int to;
        bool hasExitTime;
        float exitTime;
        bool toSelf;
        std::vector<Cond> conditions;
    };

    int findParameter(std::string_view name, AnimatorController::ParameterType type, const char* call) const;
    int pickTransition() const;
    bool holds(const Link& link) const;
    void enter(int state, float time);
    void fireEvents(float from, float to, bool includeStart);
    void applyPose();
    void warnOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Link> links_;
    std::vector<float> values_;
    int state_ = -1;
    float time_ = 0.f;
    float speed_ = 1.f;
    bool fresh_ = true;       // the state was entered and has not stepped yet (events at time 0 still due)
    std::uint64_t epoch_ = 0; // counts state changes, so an event handler that changes state stops the rest
    mutable std::vector<std::string> warned_;
    // The state's track targets, found again only when the state, the controller, the object or the scene's
    // hierarchy changed (a path search per track per frame otherwise).
    struct Targets {
        std::vector<Transform*> of;
        const void* controller = nullptr;
        const Transform* root = nullptr;
        int state = -1;
        std::uint64_t version = 0;
        bool valid = false;
        Targets() = default;
        Targets(const Targets&) {} // a copy finds its own
        Targets& operator=(const Targets&) {
            valid = false;
            return *this;
        }
    };
    Targets targets_;
};

} // namespace ns
