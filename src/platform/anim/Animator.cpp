/*
 * Turns a shared, read-only controller into one object's running state: links_ and values_ are
 * this animator's own tables, addressed by the controller's indices. setController builds them,
 * the setters write values_, and each step picks at most one link, enters its target, advances
 * time_, fires the events passed and poses the transforms. Names in transitions are resolved when
 * the controller is taken, so testing them needs no lookup. Event handlers may call back into the
 * animator in mid-step; epoch_, raised by enter and setController, is how the running step
 * notices.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {

namespace {

using PType = AnimatorController::ParameterType;
using Test = AnimatorController::Test;

const char* parameterTypeName(PType t) {
    switch (t) {
    case PType::Bool:
        return "bool";
    case PType::Int:
        return "integer";
    case PType::Float:
        return "float";
    case PType::Trigger:
        return "trigger";
    }
    return "?";
}

const std::string kNoState;

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

// The old controller's data is dropped first, because the indices in links_ and state_ mean
// nothing in another one. Raising epoch_ makes a step that is under way, when an event handler
// calls this, stop instead of going on with the old state.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    links_.clear();
    values_.clear();
    state_ = -1;
    time_ = 0.f;
    fresh_ = true;
    ++epoch_;
    controller_ = std::move(controller);
    if (!controller_) return;
    controller_->validate();
    for (const auto& p : controller_->parameters())
        values_.push_back(p.defaultValue);
    // Any-state transitions first, then the others, each group in the order added: the order they are tried.
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 keeps transitions with an empty from, pass 1 the rest. Added as A->B, any->C,
        // B->A, they land in links_ as any->C, A->B, B->A, and pickTransition takes the first that
        // holds.
        for (const auto& t : controller_->transitions()) {
            if (t.from.empty() != (pass == 0)) continue;
            Link link{t.from.empty() ? -1 : controller_->stateIndex(t.from),
                      controller_->stateIndex(t.to),
                      t.hasExitTime,
                      t.exitTime,
                      t.canTransitionToSelf,
                      {}};
            for (const auto& c : t.conditions)
                link.conditions.push_back(Cond{controller_->parameterIndex(c.parameter), c.test, c.threshold});
            links_.push_back(std::move(link));
        }
    }
    state_ = controller_->defaultStateIndex();
}

// Keys stay in warned_, so a problem met on each frame is logged once. Callers prefix keys with
// event:, path: or state: to keep them apart from bare parameter names.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    engine().log().warning("Animator on '" + gameObject().name() + "': " + message);
}

// Returns the index into values_, or -1 after a warning, which makes setters do nothing and
// getters return false or 0. An unknown name and a wrong type share the key, so one name gives one
// warning.
int Animator::findParameter(std::string_view name, PType type, const char* call) const {
    if (!controller_) {
        warnOnce("?controller", std::string(call) + "(\"" + std::string(name) + "\") without a controller");
        return -1;
    }
    int i = controller_->parameterIndex(name);
    if (i < 0) {
        warnOnce(std::string(name), std::string(call) + ": controller '" + controller_->name() +
                                        "' has no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    PType actual = controller_->parameters()[std::size_t(i)].type;
    if (actual != type) {
        warnOnce(std::string(name), std::string(call) + ": parameter \"" + std::string(name) + "\" is a " +
                                        parameterTypeName(actual) + ", not a " + parameterTypeName(type));
        return -1;
    }
    return i;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = findParameter(name, PType::Bool, "setBool");
    if (i >= 0) values_[std::size_t(i)] = value ? 1.f : 0.f;
}
bool Animator::getBool(std::string_view name) const {
    int i = findParameter(name, PType::Bool, "getBool");
    return i >= 0 && values_[std::size_t(i)] != 0.f;
}
void Animator::setInteger(std::string_view name, int value) {
    int i = findParameter(name, PType::Int, "setInteger");
    if (i >= 0) values_[std::size_t(i)] = float(value);
}
int Animator::getInteger(std::string_view name) const {
    int i = findParameter(name, PType::Int, "getInteger");
    return i >= 0 ? int(values_[std::size_t(i)]) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
    int i = findParameter(name, PType::Float, "setFloat");
    if (i >= 0) values_[std::size_t(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
    int i = findParameter(name, PType::Float, "getFloat");
    return i >= 0 ? values_[std::size_t(i)] : 0.f;
}
void Animator::setTrigger(std::string_view name) {
    int i = findParameter(name, PType::Trigger, "setTrigger");
    if (i >= 0) values_[std::size_t(i)] = 1.f;
}
void Animator::resetTrigger(std::string_view name) {
    int i = findParameter(name, PType::Trigger, "resetTrigger");
    if (i >= 0) values_[std::size_t(i)] = 0.f;
}
bool Animator::isTriggerSet(std::string_view name) const {
    int i = findParameter(name, PType::Trigger, "isTriggerSet");
    return i >= 0 && values_[std::size_t(i)] != 0.f;
}
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return kNoState;
    return controller_->states()[std::size_t(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.f;
    return time_ / controller_->states()[std::size_t(state_)].length;
}

void Animator::setSpeed(float speed) {
    // Zero is allowed: time then stands still, but step still tests and takes transitions.
    if (!std::isfinite(speed) || speed < 0.f)
        throw std::invalid_argument("Animator on '" + gameObject().name() + "': speed " + std::to_string(speed) +
                                    " is not a finite number >= 0");
    speed_ = speed;
}

void Animator::play(std::string_view state, float normalisedTime) {
    if (!controller_) {
        warnOnce("?controller", "play(\"" + std::string(state) + "\") without a controller");
        return;
    }
    int s = controller_->stateIndex(state);
    if (s < 0) {
        warnOnce("state:" + std::string(state),
                 "play: controller '" + controller_->name() + "' has no state \"" + std::string(state) + "\"");
        return;
    }
    // A negative or non-finite start falls back to the beginning; values above 1 are kept, so 2.5
    // in a 2 s state starts at 5 s.
    if (!std::isfinite(normalisedTime) || normalisedTime < 0.f) normalisedTime = 0.f;
    enter(s, normalisedTime * controller_->states()[std::size_t(s)].length);
    // Poses without firing events; enter set fresh_, so an event exactly at the start time fires
    // on the next step.
    applyPose();
}

bool Animator::holds(const Link& link) const {
    // Without this, an any-state link whose conditions stay true would restart its own target on
    // each step.
    if (link.from < 0 && link.to == state_ && !link.toSelf) return false;
    // The time is that of the current state as the previous step left it. With length 0.5, exit
    // time 1 and steps of 0.25, the second step reaches 0.5 and the third takes the link.
    if (link.hasExitTime && normalizedTime() < link.exitTime) return false;
    for (const Cond& c : link.conditions) {
        float v = values_[std::size_t(c.parameter)];
        bool ok = false;
        switch (c.test) {
        case Test::IsTrue:
        case Test::TriggerSet:
            ok = v != 0.f;
            break;
        case Test::IsFalse:
            ok = v == 0.f;
            break;
        case Test::Equals:
            ok = int(v) == int(c.threshold);
            break;
        case Test::NotEqual:
            ok = int(v) != int(c.threshold);
            break;
        case Test::Greater:
            ok = v > c.threshold;
            break;
        case Test::Less:
            ok = v < c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

int Animator::pickTransition() const {
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const Link& l = links_[i];
        if (l.from >= 0 && l.from != state_) continue;
        if (holds(l)) return int(i);
    }
    return -1;
}

// epoch_ goes up even when the same state is entered again, a change that comparing state_ would
// miss.
void Animator::enter(int state, float time) {
    state_ = state;
    time_ = time;
    fresh_ = true;
    ++epoch_;
}

void Animator::update() {
    step(engine().time().deltaTime());
}

void Animator::step(float dt) {
    if (!std::isfinite(dt))
        throw std::invalid_argument("Animator on '" + gameObject().name() + "': step of a non-finite time");
    if (dt <= 0.f || !controller_ || state_ < 0) return;
    // Keeps the controller alive if an event handler swaps it.
    std::shared_ptr<const AnimatorController> keep = controller_;

    int t = pickTransition();
    if (t >= 0) {
        const Link& link = links_[std::size_t(t)];
        // The taken link's triggers are cleared before events run, so a handler that sets one
        // again keeps it set for the next step.
        for (const Cond& c : link.conditions)
            if (c.test == Test::TriggerSet) values_[std::size_t(c.parameter)] = 0.f;
        enter(link.to, 0.f);
    }

    const auto& state = controller_->states()[std::size_t(state_)];
    float from = time_;
    time_ += dt * speed_ * state.speed;
    // fresh_ is read and cleared before events fire; a handler that calls play sets it again, and
    // clearing it later would lose the new state's start events.
    bool includeStart = fresh_;
    fresh_ = false;
    // Read after enter, so that a transition in this step does not count as a handler's change.
    std::uint64_t epoch = epoch_;
    fireEvents(from, time_, includeStart);
    if (epoch != epoch_ || controller_ != keep) return; // a handler moved the animator on; it posed itself
    applyPose();
}

void Animator::fireEvents(float from, float to, bool includeStart) {
    const auto& state = controller_->states()[std::size_t(state_)];
    const auto& events = state.clip.events();
    if (events.empty() || to < from) return;
    const float len = state.length;
    // Looping states fire their events once per loop; a step never spans more than a few loops in practice,
    // the cap only keeps a huge step from spinning.
    long firstLoop = state.loop ? long(std::floor(from / len)) : 0;
    long lastLoop = state.loop ? long(std::floor(to / len)) : 0;
    lastLoop = std::min(lastLoop, firstLoop + 64);
    std::uint64_t epoch = epoch_;
    for (long k = firstLoop; k <= lastLoop; ++k) {
        for (const auto& e : events) {
            // In a loop the end is the next loop's start, so an event at or past the length is
            // left out; a non-looping state still fires it, as its time runs on.
            if (state.loop && e.time >= len) continue;
            float at = float(double(k) * len + e.time);
            // The start is excluded and the end included, so an event on a step boundary fires
            // once. includeStart lets in one at the very start of a fresh state, such as time 0.
            bool due = (at > from || (includeStart && at == from)) && at <= to;
            if (!due) continue;
            int ran = gameObject().sendMessage(Name(e.operation), e.arg);
            if (ran == 0 && gameObject().activeInHierarchy())
                warnOnce("event:" + e.operation,
                         "event \"" + e.operation + "\" of state \"" + state.name + "\": no component answers it");
            // A handler changed the state, so the remaining events belong to one that is no longer
            // playing. Until this return, step's keep holds the controller that state and events
            // refer to.
            if (epoch != epoch_) return;
        }
    }
}

void Animator::applyPose() {
    const auto& state = controller_->states()[std::size_t(state_)];
    // With length 1.5, time 3.5 gives 0.5 when looping and 1.5, the last pose, when not.
    float local = state.loop ? std::fmod(time_, state.length) : std::min(time_, state.length);
    const auto& tracks = state.clip.tracks();
    const std::uint64_t version = engine().hierarchyVersion();
    // The cached pointers fit one controller, state, root and hierarchy version; a change in one
    // of these means another lookup. A path not found is kept as null, so it is not searched again
    // until then.
    if (!targets_.valid || targets_.controller != controller_.get() || targets_.state != state_ ||
        targets_.root != &transform() || targets_.version != version || targets_.of.size() != tracks.size()) {
        targets_.of.clear();
        for (const auto& track : tracks)
            targets_.of.push_back(track.path.empty() ? &transform() : transform().find(track.path));
        targets_.controller = controller_.get();
        targets_.state = state_;
        targets_.root = &transform();
        targets_.version = version;
        targets_.valid = true;
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const auto& track = tracks[i];
        Transform* target = targets_.of[i];
        if (!target) {
            warnOnce("path:" + track.path,
                     "state \"" + state.name + "\" animates \"" + track.path + "\", which is not below this object");
            continue;
        }
        Vec3 v = AnimationClip::sample(track, local);
        switch (track.property) {
        case AnimationClip::Property::LocalPosition:
            target->setLocalPosition(v);
            break;
        case AnimationClip::Property::LocalEulerAngles:
            target->setLocalEulerAngles(v);
            break;
        case AnimationClip::Property::LocalScale:
            target->setLocalScale(v);
            break;
        }
    }
}

} // namespace ns
