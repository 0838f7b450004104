/*
 * Builds tweens and adjusts them through chainable handles. The free functions fill a TweenRecord
 * for an object and hand it to the engine's TweenSystem, which returns a Tween. That handle works
 * by id: its setters look the record up again and change it in place, doing nothing once it cannot
 * be found. Bad input is logged and not thrown, so a faulty tween leaves the game running.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace ns {

TweenRecord* Tween::record() const {
    // Null both for a handle without a system and for an id the system no longer finds; callers
    // must test it.
    return system_ ? system_->find(id_) : nullptr;
}

void Tween::badValue(const char* what, double value) const {
    const TweenRecord* s = record();
    if (!s) return;
    // The owner is kept as an id and may no longer resolve, in which case the message shows "?".
    const GameObject* owner = system_->engine().resolve(s->owner);
    std::ostringstream msg;
    msg << "Tween on '" << (owner ? owner->name() : std::string("?")) << "': " << what << " " << value
        << " is not allowed; the tween keeps its previous value";
    system_->engine().log().error(msg.str());
}

Tween& Tween::time(float seconds) {
    if (TweenRecord* s = record()) {
        // isfinite turns away NaN and infinity; zero is accepted.
        if (std::isfinite(seconds) && seconds >= 0.f)
            s->duration = seconds;
        else
            badValue("time (must be a finite number of seconds >= 0)", seconds);
    }
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (TweenRecord* s = record()) {
        if (std::isfinite(seconds) && seconds >= 0.f)
            s->delay = seconds;
        else
            badValue("delay (must be a finite number of seconds >= 0)", seconds);
    }
    return *this;
}

Tween& Tween::ease(Ease curve) {
    if (TweenRecord* s = record()) s->ease = curve;
    return *this;
}

Tween& Tween::loop(Loop mode, int runs) {
    if (TweenRecord* s = record()) {
        // None means a single run whatever count was passed: loop(Loop::None, 5) stores 1.
        if (mode == Loop::None) {
            s->loop = Loop::None;
            s->runs = 1;
        } else if (runs == kForever || runs >= 1) {
            s->loop = mode;
            s->runs = runs;
        } else {
            // Mode and count are stored together or not at all, so a refused count also leaves the
            // old mode.
            badValue("loop runs (must be at least 1, or forever)", runs);
        }
    }
    return *this;
}

Tween& Tween::realTime(bool on) {
    if (TweenRecord* s = record()) s->realTime = on;
    return *this;
}

Tween& Tween::local() {
    if (TweenRecord* s = record()) s->space = Space::Local;
    return *this;
}

Tween& Tween::world() {
    if (TweenRecord* s = record()) s->space = Space::World;
    return *this;
}

Tween& Tween::orientToPath(bool on) {
    if (TweenRecord* s = record()) s->orientToPath = on;
    return *this;
}

Tween& Tween::from(const Vec3& start) {
    if (TweenRecord* s = record()) {
        s->from = start;
        // Marks the start as given, since the vector alone cannot tell a chosen zero from one
        // never set.
        s->hasFrom = true;
    }
    return *this;
}

Tween& Tween::from(float start) {
    // Single numbers travel in x, as they do in valueTo() and alphaTo().
    return from(Vec3{start, 0.f, 0.f});
}

Tween& Tween::onComplete(Name operation, GameObject& target) {
    if (TweenRecord* s = record()) {
        s->completeName = operation;
        s->completeTarget = target.id();
        // A named operation and a function replace each other, so the later onComplete() call
        // wins. The target is held by id, not by pointer.
        s->completeFn = nullptr;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (TweenRecord* s = record()) {
        s->completeFn = std::move(fn);
        s->completeName = Name();
    }
    return *this;
}

Tween& Tween::onUpdate(Name operation, GameObject& target) {
    if (TweenRecord* s = record()) {
        s->updateName = operation;
        // As with completion, setting one kind of update callback clears the other.
        s->updateTarget = target.id();
        s->updateFn = nullptr;
    }
    return *this;
}

Tween& Tween::onUpdate(std::function<void(float)> fn) {
    if (TweenRecord* s = record()) {
        s->updateFn = std::move(fn);
        s->updateName = Name();
    }
    return *this;
}

Tween& Tween::boundTo(const Component& component) {
    // Keeps only the component's key, not a reference to it.
    if (TweenRecord* s = record()) s->boundComponent = component.ownerKey();
    return *this;
}

bool Tween::running() const {
    return record() != nullptr;
}

void Tween::stop() {
    // Ends this one tween by its id; tween::stop() below passes an object's id instead.
    if (system_) system_->stop(id_);
}

namespace tween {

namespace {

TweenRecord recordFor(GameObject& obj, TweenKind kind) {
    TweenRecord s;
    s.kind = kind;
    s.owner = obj.id();
    return s;
}

Tween start(GameObject& obj, TweenRecord record) {
    // The record is moved into the system, so it must be complete here; later changes go through
    // the returned handle.
    return TweenSystem::of(obj.engine()).add(std::move(record));
}

Tween pathTween(GameObject& obj, std::vector<Vec3> points, PathShape shape, bool fromCurrent) {
    TweenRecord s = recordFor(obj, TweenKind::Path);
    s.pathFromCurrent = fromCurrent;
    // Tested before the points are moved into TweenPath, so an empty list gets its own message.
    if (points.empty()) {
        obj.engine().log().error("Tween on '" + obj.name() + "': the path has no points; nothing moves");
        return {};
    }
    // TweenPath reports points it cannot use by throwing; that becomes a log line and an empty
    // handle, and no tween is added.
    try {
        s.path = TweenPath(std::move(points), shape);
    } catch (const std::invalid_argument& e) {
        obj.engine().log().error("Tween on '" + obj.name() + "': " + e.what() + "; nothing moves");
        return {};
    }
    return start(obj, std::move(s));
}

} // namespace

Tween moveTo(GameObject& obj, const Vec3& target, Axes axes) {
    TweenRecord s = recordFor(obj, TweenKind::Move);
    s.target = target;
    s.axes = axes;
    return start(obj, std::move(s));
}

Tween moveAlongPath(GameObject& obj, std::vector<Vec3> points, PathShape shape) {
    return pathTween(obj, std::move(points), shape, false);
}

Tween moveAlongPathFromCurrent(GameObject& obj, std::vector<Vec3> points, PathShape shape) {
    return pathTween(obj, std::move(points), shape, true);
}

Tween rotateBy(GameObject& obj, const Vec3& eulerDegrees) {
    TweenRecord s = recordFor(obj, TweenKind::RotateBy);
    s.space = Space::Local;
    s.amount = eulerDegrees;
    return start(obj, std::move(s));
}

Tween rotateAround(GameObject& obj, const Vec3& axis, float degrees) {
    TweenRecord s = recordFor(obj, TweenKind::RotateBy);
    s.space = Space::Local;
    // Only the direction counts: axis (0, 2, 0) with 90 degrees stores axis (0, 1, 0) and amount
    // (90, 0, 0).
    s.axis = axis.normalized();
    s.amount = {degrees, 0.f, 0.f};
    // Tells the record's reader that the amount is an angle about the axis and not three Euler
    // angles.
    s.aboutAxis = true;
    // A normalized axis has squared length 1 and a zero one 0, so 0.5 parts them despite rounding.
    if (s.axis.sqrMagnitude() < 0.5f) {
        obj.engine().log().error("Tween on '" + obj.name() + "': rotateAround needs a non-zero axis; nothing turns");
        return {};
    }
    return start(obj, std::move(s));
}

Tween rotateTo(GameObject& obj, const Vec3& eulerDegrees, Axes axes) {
    TweenRecord s = recordFor(obj, TweenKind::RotateTo);
    s.target = eulerDegrees;
    s.axes = axes;
    return start(obj, std::move(s));
}

Tween punchRotation(GameObject& obj, const Vec3& eulerDegrees) {
    Tween t = rotateBy(obj, eulerDegrees);
    // Punch finishes at 0, so the turn swings out and comes back; calling ease() on the result
    // would replace that.
    t.ease(Ease::Punch);
    return t;
}

Tween scaleTo(GameObject& obj, const Vec3& target, Axes axes) {
    TweenRecord s = recordFor(obj, TweenKind::Scale);
    s.space = Space::Local;
    s.target = target;
    s.axes = axes;
    return start(obj, std::move(s));
}

Tween valueTo(GameObject& owner, float from, float to) {
    TweenRecord s = recordFor(owner, TweenKind::Value);
    s.from = {from, 0.f, 0.f};
    // A plain value has no object property to start from, so its start is always given here.
    s.hasFrom = true;
    s.target = {to, 0.f, 0.f};
    return start(owner, std::move(s));
}

Tween alphaTo(GameObject& owner, float to, std::function<float()> get, std::function<void(float)> set) {
    // Checked up front, since an empty std::function throws when called.
    if (!get || !set) {
        owner.engine().log().error("Tween on '" + owner.name() + "': alphaTo needs both a getter and a setter");
        return {};
    }
    TweenRecord s = recordFor(owner, TweenKind::Alpha);
    // No start is recorded here, unlike in valueTo(); the getter is passed along to supply the
    // current value.
    s.target = {to, 0.f, 0.f};
    s.getValue = std::move(get);
    s.setValue = std::move(set);
    return start(owner, std::move(s));
}

void stop(GameObject& obj) {
    // Asks for the system without requiring it: where the engine has none, there is nothing to
    // stop.
    if (TweenSystem* sys = obj.engine().system<TweenSystem>()) sys->stop(obj.id());
}

bool isTweening(const GameObject& obj) {
    const TweenSystem* sys = obj.engine().system<TweenSystem>();
    // Without a TweenSystem the answer is false.
    return sys && sys->isTweening(obj.id());
}

} // namespace tween

} // namespace ns
