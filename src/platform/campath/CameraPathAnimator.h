// Moves a target object (a camera) along a CameraPath in scaled game time: play from the current position,
// pause, stop (back to the start), seek to a normalised position or a time, once / loop / ping-pong, and an
// end-of-path notice (a function and/or a named operation sent to an object) when a play in Once mode
// reaches the end. The path is in this object's space by default, so a path authored on a train travels with
// it; when the target is this object itself, the path is in its parent's space instead.
//
// Moves on lateUpdate, after the objects it films have moved. At time scale 0, or while this object is
// inactive or the animator disabled, the target stands still and playing resumes afterwards.
#pragma once

#include "platform/campath/CameraPath.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace ns {

class CameraPathAnimator : public Component {
    NS_MESSAGES(CameraPathAnimator, NS_MSG(play), NS_MSG(pause), NS_MSG(stop), NS_MSG(seek))
    NS_REFS(CameraPathAnimator, NS_REF(target_), NS_REF(lookTarget_), NS_REF(endReceiver_))

public:
    enum class LoopMode { Once, Loop, PingPong };
    enum class Space { Local, World };

    CameraPathAnimator() = default;

    // Takes a path; one that fails CameraPath::validate throws std::invalid_argument.
    void setPath(CameraPath path);
    const CameraPath& path() const { return path_; }

    // The object moved; by default (none set) this object.
    void setTarget(GameObject& target) { target_ = &target; }
    // The target set, or nullptr (none set, or it is gone).
    GameObject* target() const { return target_.get(); }
    // What the camera looks at in LookAtTarget orientation; when it is gone the rotation is left alone.
    void setLookTarget(GameObject& target) { lookTarget_ = &target; }

    void setSpace(Space space) { space_ = space; }
    Space space() const { return space_; }
    // Time for the whole path, or an even speed in path units per second; the last one set counts.
    // Not a positive finite number: std::invalid_argument.
    void setDuration(float seconds);
    void setSpeed(float unitsPerSecond);
    // Seconds for the whole path (from the speed when one is set); 0 for an empty path at a speed.
    float duration() const;
    void setLoopMode(LoopMode mode) { loopMode_ = mode; }
    LoopMode loopMode() const { return loopMode_; }
    // Off: each segment takes an equal share of the time, with its own Bézier speed.
    void setEvenSpeed(bool on) { evenSpeed_ = on; }

    // Plays on from the current position and puts the target there now. With an empty path it logs an error
    // and does nothing.
    void play();
    // Halts, keeping the position.
    void pause();
    // Halts and goes back to the start (moving forwards); the target stays where it is until the next play
    // or seek.
    void stop();
    bool isPlaying() const { return playing_; }
    // Puts the position at t (0 start, 1 end) and the target there now; keeps playing if it was. Outside
    // [0, 1] logs a warning and clamps; non-finite logs a warning and changes nothing.
    void seek(float t);
    void seekSeconds(float seconds);
    // Normalised position, 0..1.
    float position() const { return t_; }
    // Ping-pong: true on the way back.
    bool reversed() const { return direction_ < 0.f; }

    // Called when a play in Once mode reaches the end, after the target took the end pose and playing
    // stopped (so it may play again). Loop and ping-pong never end.
    void setOnEnd(std::function<void(CameraPathAnimator&)> onEnd) { onEnd_ = std::move(onEnd); }
    // Also at the end: `operation` sent to `receiver` (sendMessage), if it still exists.
    void setEndMessage(GameObject& receiver, std::string operation);

    // Advances the position by dt seconds of game time (already scaled) and moves the target. dt <= 0, or
    // not playing, does nothing; a non-finite dt throws std::invalid_argument.
    void step(float dt);
    void lateUpdate() override;

private:
    void apply();
    void finish();
    Transform* frame();
    // The target, or this object when none was set; nullptr once a target set is gone.
    GameObject* moved();
    void logWarning(const std::string& message);

    CameraPath path_;
    Ref<GameObject> target_;
    Ref<GameObject> lookTarget_;
    Ref<GameObject> endReceiver_;
    std::string endOperation_;
    std::function<void(CameraPathAnimator&)> onEnd_;
    Space space_ = Space::Local;
    LoopMode loopMode_ = LoopMode::Once;
    float duration_ = 5.f;
    float speed_ = 0.f; // > 0: speed mode
    bool evenSpeed_ = true;
    bool playing_ = false;
    float t_ = 0.f;
    float direction_ = 1.f;
};

} // namespace ns
