// The frame-rate monitor: asks for 60 frames per second, measures the real-time frame rate in windows of
// updateInterval seconds of game time, and keeps in maxFps the best window average of the run, which the
// level controller reads to decide on fog. Its overlay text shows that best average. A window whose average
// is below 20 stays open (yellow) until its running average reaches 20. maxFps may rise only from 2 s after
// the monitor's first frame, so the load of its scene does not count. A frame with no game time (paused)
// measures nothing.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace ns {

class AvgFps : public Component {
    NS_MESSAGES(AvgFps, NS_MSG(startnow))
public:
    float updateInterval = 0.5f;
    // The open window: sum of the per-frame rates, frames, game time left.
    float accum = 0.f;
    int frames = 0;
    float timeleft = 0.f;
    // Whether a window may raise maxFps yet. (Being a field, it hides Component::start, so the first-frame
    // step runs at the top of the first update, which comes straight after it.)
    bool start = false;
    // Best window average of the run, frames per second; 0 until one is recorded.
    static float maxFps;

    static constexpr int kTargetFrameRate = 60;
    static constexpr float kSlowWindow = 20.f;
    static constexpr float kSettleSeconds = 2.f;

    AvgFps() = default;
    AvgFps(const AvgFps&) = default;

    void awake() override;
    void update() override;

    void startnow();

    // "{0:F2} FPS": two decimals, a space and "FPS".
    static std::string format(float fps);

private:
    // False when the object has no overlay text (the monitor is switched off).
    bool firstFrame();
    bool begun_ = false;
};

} // namespace ns
