#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

namespace {
// Fixed steps are due when the fixed clock reaches the frame clock; the tolerance keeps rounding in
// the sums of frame times (6 x 1/60 against 5 x 0.02) from pushing a step into the next frame.
constexpr double kStepTolerance = 1e-7;
// Weight of the newest frame in the smoothed frame time.
constexpr float kSmoothing = 0.2f;
} // namespace

Time::Time(Realtime realtime) : realtime_(realtime), startup_(std::chrono::steady_clock::now()) {}

void Time::advance(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f)
        throw std::invalid_argument("Time::advance: frame time must be finite and >= 0, got " +
                                    std::to_string(unscaledDt));
    inFixedStep_ = false;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    deltaTime_ = std::min(unscaledDt, kMaximumDeltaTime) * timeScale_;
    time_ += deltaTime_;
    smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * kSmoothing;
}

int Time::fixedStepsDue() const {
    const double step = kFixedDeltaTime;
    const double ahead = time_ + kStepTolerance - static_cast<double>(fixedSteps_) * step;
    if (ahead < step) return 0;
    return static_cast<int>(std::floor(ahead / step));
}

bool Time::beginFixedStep() {
    if (fixedStepsDue() == 0) {
        inFixedStep_ = false;
        return false;
    }
    ++fixedSteps_;
    fixedTime_ = static_cast<double>(fixedSteps_) * static_cast<double>(kFixedDeltaTime);
    inFixedStep_ = true;
    return true;
}

float Time::realtimeSinceStartup() const {
    if (realtime_ == Realtime::Frames) return static_cast<float>(unscaledTime_);
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - startup_).count();
}

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f)
        throw std::invalid_argument("Time::setTimeScale: time scale must be finite and >= 0, got " +
                                    std::to_string(scale));
    timeScale_ = scale;
}

} // namespace ns
