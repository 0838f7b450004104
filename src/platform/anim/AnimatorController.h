// The data behind an Animator: parameters with their defaults, states (name, length, looping, clip) and the
// transitions between them. Built once in code (what an editor would have saved) and shared by every
// animator that plays it, so copies of an object share it too.
//
//     auto door = std::make_shared<AnimatorController>("Door");
//     door->addTrigger("Open").addTrigger("Close");
//     door->addState("Closed", 1.f);
//     door->addState("Opening", 0.5f).clip.position({{0.f, {0, 0, 0}}, {0.5f, {0.8f, 0, 0}}});
//     door->addState("Open", 1.f).clip.position({{0.f, {0.8f, 0, 0}}});
//     door->addTransition("Closed", "Opening").ifTrigger("Open");
//     door->addTransition("Opening", "Open").atExitTime(1.f);
//
// Transitions are tried once per animator step: those from any state first, then those of the current state,
// each in the order added; the first whose conditions all hold (and whose exit time, if it has one, has
// passed) is taken, and the triggers its conditions read are consumed. The first state added is the default
// unless setDefaultState names another.
#pragma once

#include "platform/anim/AnimationClip.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class AnimatorController {
public:
    enum class ParameterType { Bool, Int, Float, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0.f; // bool and trigger: 0 or 1
    };

    struct State {
        std::string name;
        float length = 1.f; // seconds, > 0
        bool loop = false;
        float speed = 1.f; // multiplies the animator's speed while this state plays
        AnimationClip clip;
    };

    enum class Test { IsTrue, IsFalse, Equals, NotEqual, Greater, Less, TriggerSet };

    struct Condition {
        std::string parameter;
        Test test = Test::IsTrue;
        float threshold = 0.f; // int and float tests
    };

    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.f; // normalised time of the source state (1: its end; 2.5: halfway through a third loop)
        bool canTransitionToSelf = false; // only read for transitions from any state

        Transition& ifTrue(std::string p) { return add(std::move(p), Test::IsTrue, 0.f); }
        Transition& ifFalse(std::string p) { return add(std::move(p), Test::IsFalse, 0.f); }
        Transition& ifTrigger(std::string p) { return add(std::move(p), Test::TriggerSet, 0.f); }
        Transition& ifEquals(std::string p, int v) { return add(std::move(p), Test::Equals, float(v)); }
        Transition& ifNotEqual(std::string p, int v) { return add(std::move(p), Test::NotEqual, float(v)); }
        Transition& ifGreater(std::string p, float v) { return add(std::move(p), Test::Greater, v); }
        Transition& ifLess(std::string p, float v) { return add(std::move(p), Test::Less, v); }
        Transition& atExitTime(float normalised) {
            hasExitTime = true;
            exitTime = normalised;
            return *this;
        }
        Transition& toSelf(bool allowed = true) {
            canTransitionToSelf = allowed;
            return *this;
        }

    private:
        Transition& add(std::string p, Test t, float v) {
            conditions.push_back(Condition{std::move(p), t, v});
            return *this;
        }
    };

    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Parameters; a second parameter of the same name throws std::invalid_argument.
    AnimatorController& addBool(std::string name, bool defaultValue = false);
    AnimatorController& addInteger(std::string name, int defaultValue = 0);
    AnimatorController& addFloat(std::string name, float defaultValue = 0.f);
    AnimatorController& addTrigger(std::string name);

    // A state; a duplicate name or a length that is not a positive finite number throws std::invalid_argument.
    // The reference stays valid only until the next addState.
    State& addState(std::string name, float length, bool loop = false);
    Transition& addTransition(std::string from, std::string to);
    Transition& addAnyStateTransition(std::string to);
    void setDefaultState(std::string name) { default_ = std::move(name); }

    // Checks the whole graph: there is a state, the default and every transition end exist, conditions read
    // declared parameters with a test that fits their type, every transition has a condition or an exit
    // time. Throws std::invalid_argument naming the controller and what is wrong. Animators call it when
    // they take a controller.
    void validate() const;

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    // Index of a parameter or state by name, or -1.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    // The default state's index (the first state unless set); -1 when there is no state.
    int defaultStateIndex() const;

private:
    AnimatorController& addParameter(std::string name, ParameterType type, float defaultValue);

    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::string default_;
};

} // namespace ns
