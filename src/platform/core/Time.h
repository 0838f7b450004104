// Game time for one Engine: scaled and unscaled clocks, the frame counter and the fixed-step accumulator.
//
// The engine calls advance(unscaledDt) once at the start of each frame, then runs the fixed steps with
//     while (time.beginFixedStep()) { ...fixedUpdate, physics... }
// While a fixed step runs, time() and deltaTime() report the fixed clock (as components expect inside
// fixedUpdate); after the last step they report the frame again.
//
// Clocks are kept in double so that long runs do not drift; the float getters are what components read.
// Headless runs feed exactly 1/60 s per frame, so everything here is deterministic for them.
#pragma once

#include <chrono>
#include <cstdint>

namespace ns {

class Time {
public:
    // Where realtimeSinceStartup comes from: the machine's monotonic clock, or the sum of the frame
    // times handed to advance() (headless runs, where wall time would break repeatability).
    enum class Realtime { Steady, Frames };

    static constexpr float kFixedDeltaTime = 0.02f;
    // One headless frame of game time.
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;
    // A frame longer than this (a stall, a debugger break) counts as this much game time, so one
    // hitch cannot demand hundreds of physics steps at once.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    explicit Time(Realtime realtime = Realtime::Steady);

    // Starts a new frame that took unscaledDt seconds of real time. Throws std::invalid_argument for a
    // negative or non-finite value.
    void advance(float unscaledDt);

    // Enters the next fixed step if scaled time demands one and returns true; returns false (and goes
    // back to the frame's view of time) when the fixed clock has caught up. At time scale 0 no step is due.
    bool beginFixedStep();
    // Number of fixed steps this frame still needs.
    int fixedStepsDue() const;
    bool inFixedStep() const { return inFixedStep_; }

    // Scaled game time: of the current fixed step while one runs, else of the frame.
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Scaled game time of the current frame, whatever step is running; delayed calls and routines count it.
    double frameTime() const { return time_; }
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float realtimeSinceStartup() const;
    // Frames begun so far; the first frame is frame 1.
    std::int64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    // 0 freezes game time (delayed calls, routine waits, tweens, physics); 1 is normal speed.
    // Throws std::invalid_argument for a negative or non-finite scale.
    void setTimeScale(float scale);

private:
    Realtime realtime_;
    std::chrono::steady_clock::time_point startup_;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    std::int64_t fixedSteps_ = 0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace ns
