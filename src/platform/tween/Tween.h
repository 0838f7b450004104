// Tweens: time-based animations of a scene object's position (also along a path of points), rotation,
// scale, or of a plain value, with an easing curve, a delay and a loop mode.
//
//     tween::moveTo(obj, target).time(1.f).delay(0.5f).ease(Ease::OutExpo).onComplete("HideChild", obj);
//     tween::moveAlongPath(obj, points, PathShape::CatmullRom).time(14.f).orientToPath();
//     tween::rotateBy(camera, {0.f, 36.f, 0.f}).time(2.f);          // about the camera's own y axis
//     tween::rotateTo(gate, {0.f, 0.f, 90.f}, Axes::Z).time(5.f);   // world z angle; x and y stay
//     tween::scaleTo(button, button.transform().localScale(), Axes::X).from({0.4f, 0.f, 0.f}).ease(Ease::OutElastic);
//     tween::valueTo(fader, 1.f, 0.f).time(0.8f).onUpdate("ChangeAlpha", fader);
//
// Defaults: 1 s, no delay, ease-out exponential, no looping, world coordinates for positions and target
// angles, turns by an amount about the object's own axes, game time. A builder returns a Tween handle whose
// setters change the tween until it begins (and time, ease, loop and callbacks until it ends); the handle
// stays safe to use after the tween has ended (setters then do nothing).
#pragma once

#include "platform/core/Name.h"
#include "platform/core/Vec3.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenRecord.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ns {

class Component;
class GameObject;
class TweenSystem;

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0: no tween
    constexpr bool operator==(const TweenId&) const = default;
};

class Tween {
public:
    static constexpr int kForever = TweenRecord::kForever;

    Tween() = default;
    Tween(TweenSystem& system, TweenId id) : system_(&system), id_(id) {}

    // Seconds for one run, from 0 (ends on its first step). A negative or non-finite value is logged as an
    // error naming the object and ignored; so are the other bad values below.
    Tween& time(float seconds);
    Tween& delay(float seconds);
    Tween& ease(Ease curve);
    // Loop::None plays once. Loop::Loop restarts from the start, Loop::PingPong runs back and forth; `runs`
    // counts the runs end to end (each leg of a ping-pong is one), kForever never ends and never completes.
    Tween& loop(Loop mode, int runs = kForever);
    // Counts real time instead of game time: runs on while the time scale is 0.
    Tween& realTime(bool on = true);
    // Positions, paths and target angles in the parent's coordinates; for turns by an amount, about the
    // object's own axes (the default).
    Tween& local();
    // Positions, paths and target angles in world coordinates (the default); turns about the world axes.
    Tween& world();
    // Path tweens: turn the object to face its direction of travel.
    Tween& orientToPath(bool on = true);
    // The start value, in place of the object's value when the tween begins. For tweens limited to some
    // axes, only those components are used; value and alpha tweens use the float.
    Tween& from(const Vec3& start);
    Tween& from(float start);

    // When the last run ends (never for endless loops, nor when stopped or dropped): the named operation
    // on `target` and its components (the usual named-message delivery; nothing if the object is gone),
    // or a function. A second call replaces the first.
    Tween& onComplete(Name operation, GameObject& target);
    Tween& onComplete(std::function<void()> fn);
    // On every step, after the object is placed: the named operation with the current value (value and
    // alpha tweens) or the eased fraction (the others), or a function taking it.
    Tween& onUpdate(Name operation, GameObject& target);
    Tween& onUpdate(std::function<void(float)> fn);

    // Drops the tween (quietly, like a destroyed owner) once this component is gone: for callbacks that
    // reach into a component which might be removed while its object lives on.
    Tween& boundTo(const Component& component);

    // The tween is waiting on its delay or running.
    bool running() const;
    // Stops it where it stands, without its completion callback.
    void stop();
    TweenId id() const { return id_; }

private:
    TweenRecord* record() const;
    void badValue(const char* what, double value) const;

    TweenSystem* system_ = nullptr;
    TweenId id_;
};

namespace tween {

// Moves to a position (world, or local with .local()); `axes` limits which coordinates move.
Tween moveTo(GameObject& obj, const Vec3& target, Axes axes = Axes::All);
// Moves through the points in order (world, or local with .local()). An empty list or a bad point is
// logged as an error naming the object and starts nothing (the handle is empty).
Tween moveAlongPath(GameObject& obj, std::vector<Vec3> points, PathShape shape = PathShape::Straight);
// The same, from where the object stands when the tween begins, then through the points.
Tween moveAlongPathFromCurrent(GameObject& obj, std::vector<Vec3> points, PathShape shape = PathShape::Straight);
// Turns by Euler degrees about the object's own axes (about the world axes with .world()).
Tween rotateBy(GameObject& obj, const Vec3& eulerDegrees);
// Turns by an angle about an axis of the object's own (or, with .world(), a world axis).
Tween rotateAround(GameObject& obj, const Vec3& axis, float degrees);
// Turns to Euler angles (world, or local with .local()), each angle the short way round; `axes` limits
// which angles change, the others keep the value they had when the tween began.
Tween rotateTo(GameObject& obj, const Vec3& eulerDegrees, Axes axes = Axes::All);
// A shake: turns by up to `eulerDegrees` about the own axes, swinging back and forth and dying out back at
// the start rotation (the Punch curve).
Tween punchRotation(GameObject& obj, const Vec3& eulerDegrees);
// Local scale.
Tween scaleTo(GameObject& obj, const Vec3& target, Axes axes = Axes::All);
// A value from `from` to `to`, handed to onUpdate on every step; the object owns the tween.
Tween valueTo(GameObject& owner, float from, float to);
// An alpha (or any float) the caller reads and writes through functions; starts from get() unless from().
Tween alphaTo(GameObject& owner, float to, std::function<float()> get, std::function<void(float)> set);

// Every tween on the object stops where it stands.
void stop(GameObject& obj);
bool isTweening(const GameObject& obj);

} // namespace tween

} // namespace ns
