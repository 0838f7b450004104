/*
 * Drives an object along a path by advancing a normalised position, t_, and posing the object from
 * it. The late update calls step, which moves t_ by dt over the duration, treats the ends by loop
 * mode and calls apply; play and seek call apply too, so the pose changes at once. apply combines
 * the path, its frame and the travel direction into the target's transform. Reaching the end in
 * Once mode leads to finish, which stops play and then notifies.
 */
#include "platform/campath/CameraPathAnimator.h"

#include "platform/core/Engine.h"

#include <cmath>
#include <stdexcept>

namespace ns {

void CameraPathAnimator::setPath(CameraPath path) {
    // Checked before the move, so a path that throws leaves the current one in place; t_ and the
    // playing state are kept.
    path.validate();
    path_ = std::move(path);
}

void CameraPathAnimator::setDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.f)
        throw std::invalid_argument("CameraPathAnimator: duration " + std::to_string(seconds) +
                                    " is not a positive number of seconds");
    duration_ = seconds;
    // duration() prefers a speed above zero, so it has to be cleared for the new time to count.
    speed_ = 0.f;
}

void CameraPathAnimator::setSpeed(float unitsPerSecond) {
    if (!std::isfinite(unitsPerSecond) || unitsPerSecond <= 0.f)
        throw std::invalid_argument("CameraPathAnimator: speed " + std::to_string(unitsPerSecond) +
                                    " is not a positive number");
    speed_ = unitsPerSecond;
}

float CameraPathAnimator::duration() const {
    return speed_ > 0.f ? path_.length() / speed_ : duration_;
}

void CameraPathAnimator::setEndMessage(GameObject& receiver, std::string operation) {
    endReceiver_ = &receiver;
    endOperation_ = std::move(operation);
}

void CameraPathAnimator::logWarning(const std::string& message) {
    engine().log().warning("CameraPathAnimator on '" + gameObject().name() + "': " + message);
}

void CameraPathAnimator::play() {
    if (path_.empty()) {
        engine().log().error("CameraPathAnimator on '" + gameObject().name() + "': play with no path");
        return;
    }
    // t_ is not rewound: after a finished Once run it stands at 1, so a replay from the start
    // needs stop or seek first.
    playing_ = true;
    apply();
}

void CameraPathAnimator::pause() {
    playing_ = false;
}

void CameraPathAnimator::stop() {
    playing_ = false;
    t_ = 0.f;
    direction_ = 1.f;
}

void CameraPathAnimator::seek(float t) {
    if (!std::isfinite(t)) {
        logWarning("seek to a non-finite position ignored");
        return;
    }
    if (t < 0.f || t > 1.f) {
        logWarning("seek to " + std::to_string(t) + " clamped to [0, 1]");
        t = t < 0.f ? 0.f : 1.f;
    }
    t_ = t;
    apply();
}

void CameraPathAnimator::seekSeconds(float seconds) {
    float d = duration();
    if (!std::isfinite(seconds) || d <= 0.f) {
        logWarning("seek to " + std::to_string(seconds) + " s ignored");
        return;
    }
    seek(seconds / d);
}

void CameraPathAnimator::lateUpdate() {
    step(engine().time().deltaTime());
}

void CameraPathAnimator::step(float dt) {
    if (!std::isfinite(dt))
        throw std::invalid_argument("CameraPathAnimator on '" + gameObject().name() + "': step of a non-finite time");
    if (dt <= 0.f || !playing_ || path_.empty()) return;
    float d = duration();
    if (d <= 0.f) { // a zero-length path at a speed: arrived at once
        t_ = 1.f;
    } else {
        t_ += direction_ * dt / d;
    }
    switch (loopMode_) {
    case LoopMode::Once:
        if (t_ >= 1.f) {
            t_ = 1.f;
            // The target takes the end pose before finish runs the handler; returning afterwards
            // leaves alone whatever the handler set up, such as a new play.
            apply();
            finish();
            return;
        }
        break;
    case LoopMode::Loop:
        // Keeps the fraction, so the overshoot is not lost: 1.25 becomes 0.25.
        t_ -= std::floor(t_);
        break;
    case LoopMode::PingPong:
        // Reflect at the ends; a step longer than the path may bounce more than once.
        for (int i = 0; i < 8 && (t_ > 1.f || t_ < 0.f); ++i) {
            // Going forwards, 1.2 becomes 0.8 with one reversal; 2.3 becomes -0.3 and then 0.3,
            // again forwards.
            if (t_ > 1.f)
                t_ = 2.f - t_;
            else
                t_ = -t_;
            direction_ = -direction_;
        }
        t_ = t_ < 0.f ? 0.f : (t_ > 1.f ? 1.f : t_);
        break;
    }
    apply();
}

void CameraPathAnimator::finish() {
    // Cleared first, so a handler that calls play is not undone.
    playing_ = false;
    if (onEnd_) {
        auto onEnd = onEnd_; // the handler may replace itself
        onEnd(*this);
    }
    if (!endOperation_.empty()) {
        GameObject* receiver = endReceiver_.get();
        if (!receiver) return; // gone with its scene: dropped quietly
        if (receiver->activeInHierarchy() && receiver->sendMessage(Name(endOperation_)) == 0)
            logWarning("no component of '" + receiver->name() + "' answers \"" + endOperation_ + "\"");
    }
}

GameObject* CameraPathAnimator::moved() {
    // A valid id whose object is gone yields nullptr, which keeps a lost target apart from one
    // never set.
    return target_.objectId().valid() ? target_.get() : &gameObject();
}

Transform* CameraPathAnimator::frame() {
    if (space_ == Space::World) return nullptr;
    // With its own transform as the frame, an object moving itself would feed one move into the
    // next, so it takes its parent's; apply reads a null frame as world coordinates.
    if (moved() == &gameObject()) return transform().parent();
    return &transform();
}

void CameraPathAnimator::apply() {
    if (path_.empty()) return;
    GameObject* moved = this->moved();
    if (!moved) return; // the target went with its scene
    Transform* ref = frame();
    CameraPath::Location at = path_.locate(t_, evenSpeed_);
    Vec3 local = path_.positionAt(at);
    Vec3 pos = ref ? ref->transformPoint(local) : local;
    Transform& tr = moved->transform();
    tr.setPosition(pos);
    Vec3 up = ref ? ref->transformDirection(path_.up()) : path_.up();
    switch (path_.orientation()) {
    case CameraPath::Orientation::AlongPath: {
        Vec3 dir = path_.directionAt(at);
        // On the way back of a ping-pong the camera turns to face its travel.
        if (direction_ < 0.f) dir = -dir;
        tr.setRotation(Quat::lookRotation(ref ? ref->transformDirection(dir) : dir, up));
        break;
    }
    case CameraPath::Orientation::LookAtTarget:
        if (GameObject* look = lookTarget_.get()) {
            Vec3 to = look->transform().position() - pos;
            // No direction exists when the look target sits on the camera, so the rotation stays.
            if (to.sqrMagnitude() > 1e-12f) tr.setRotation(Quat::lookRotation(to, up));
        }
        break;
    case CameraPath::Orientation::PointRotations: {
        Quat q = path_.pointRotationAt(at);
        tr.setRotation(ref ? ref->rotation() * q : q);
        break;
    }
    }
}

} // namespace ns
