/*
 * Builds and checks the graph an Animator plays. The add methods reject what can be judged at
 * once, such as an empty or repeated name or a bad length, and append to vectors whose positions
 * serve as indices. Names that refer to other entries stay unresolved, so a transition may be
 * added before its states. validate then checks these references, and an Animator runs it in
 * setController before turning them into indices.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <stdexcept>

namespace ns {

// The checks come before the move because their messages still need name. Names are unique across
// all types, so a bool and a trigger cannot share one.
AnimatorController& AnimatorController::addParameter(std::string name, ParameterType type, float defaultValue) {
    if (name.empty()) throw std::invalid_argument("animator controller '" + name_ + "': a parameter has no name");
    if (parameterIndex(name) >= 0)
        throw std::invalid_argument("animator controller '" + name_ + "': parameter \"" + name + "\" declared twice");
    parameters_.push_back(Parameter{std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::addBool(std::string name, bool defaultValue) {
    return addParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.f : 0.f);
}
AnimatorController& AnimatorController::addInteger(std::string name, int defaultValue) {
    return addParameter(std::move(name), ParameterType::Int, float(defaultValue));
}
AnimatorController& AnimatorController::addFloat(std::string name, float defaultValue) {
    return addParameter(std::move(name), ParameterType::Float, defaultValue);
}
AnimatorController& AnimatorController::addTrigger(std::string name) {
    return addParameter(std::move(name), ParameterType::Trigger, 0.f);
}

AnimatorController::State& AnimatorController::addState(std::string name, float length, bool loop) {
    if (name.empty()) throw std::invalid_argument("animator controller '" + name_ + "': a state has no name");
    if (stateIndex(name) >= 0)
        throw std::invalid_argument("animator controller '" + name_ + "': state \"" + name + "\" declared twice");
    // isfinite catches NaN, which length <= 0 would let through; a positive length also keeps
    // normalizedTime and the animator's loop arithmetic from dividing by zero.
    if (!std::isfinite(length) || length <= 0.f)
        throw std::invalid_argument("animator controller '" + name_ + "': state \"" + name + "\" has length " +
                                    std::to_string(length) + ", not a positive number of seconds");
    State s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    states_.push_back(std::move(s));
    return states_.back();
}

// An empty from is how an any-state transition is stored, so it is refused here. Whether the
// states exist is left to validate. The returned reference lasts until another transition is
// added, when the vector may move its elements.
AnimatorController::Transition& AnimatorController::addTransition(std::string from, std::string to) {
    if (from.empty())
        throw std::invalid_argument("animator controller '" + name_ + "': a transition to \"" + to +
                                    "\" has no source state (use addAnyStateTransition)");
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorController::Transition& AnimatorController::addAnyStateTransition(std::string to) {
    Transition t;
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// A default that names no state gives -1, like an empty graph; validate rules out the empty graph
// first and so can blame the name.
int AnimatorController::defaultStateIndex() const {
    if (states_.empty()) return -1;
    if (default_.empty()) return 0;
    return stateIndex(default_);
}

void AnimatorController::validate() const {
    const std::string where = "animator controller '" + name_ + "'";
    if (states_.empty()) throw std::invalid_argument(where + ": no states");
    if (defaultStateIndex() < 0)
        throw std::invalid_argument(where + ": default state \"" + default_ + "\" does not exist");
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        const Transition& t = transitions_[i];
        // The number in the message counts from 0 over both kinds of transition in the order
        // added, not the order they are tried.
        const std::string tw = where + ": transition " + std::to_string(i) + " (" +
                               (t.from.empty() ? std::string("any state") : "\"" + t.from + "\"") + " -> \"" + t.to +
                               "\")";
        if (!t.from.empty() && stateIndex(t.from) < 0)
            throw std::invalid_argument(tw + ": no state \"" + t.from + "\"");
        if (stateIndex(t.to) < 0) throw std::invalid_argument(tw + ": no state \"" + t.to + "\"");
        if (t.conditions.empty() && !t.hasExitTime)
            throw std::invalid_argument(tw + ": neither a condition nor an exit time, it would fire on every step");
        // There is no upper limit, since normalised time goes on past 1.
        if (t.hasExitTime && (!std::isfinite(t.exitTime) || t.exitTime < 0.f))
            throw std::invalid_argument(tw + ": exit time " + std::to_string(t.exitTime) + " is not a normalised time");
        for (const Condition& c : t.conditions) {
            int p = parameterIndex(c.parameter);
            if (p < 0) throw std::invalid_argument(tw + ": no parameter \"" + c.parameter + "\"");
            ParameterType type = parameters_[std::size_t(p)].type;
            // Starts false, so a test value outside the enum is refused too. Greater and Less
            // accept both number types, since integers are stored as floats; Equals and NotEqual
            // are kept to integers.
            bool fits = false;
            switch (c.test) {
            case Test::IsTrue:
            case Test::IsFalse:
                fits = type == ParameterType::Bool;
                break;
            case Test::Equals:
            case Test::NotEqual:
                fits = type == ParameterType::Int;
                break;
            case Test::Greater:
            case Test::Less:
                fits = type == ParameterType::Int || type == ParameterType::Float;
                break;
            case Test::TriggerSet:
                fits = type == ParameterType::Trigger;
                break;
            }
            if (!fits) throw std::invalid_argument(tw + ": the test on \"" + c.parameter + "\" does not fit its type");
        }
    }
}

} // namespace ns
