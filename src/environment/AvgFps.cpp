/*
 * Sums the rate of each frame and evaluates the average when the window's time runs out, showing
 * the best value so far. The first update checks for the overlay text and schedules startnow;
 * until that has run, averages are measured but cannot raise maxFps.
 */
#include "environment/AvgFps.h"

#include "platform/core/Engine.h"
#include "platform/core/NamedStatics.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/OverlayText.h"

#include <cstdio>

namespace ns {

float AvgFps::maxFps = 0.f;

// Their start values again for every new engine.
[[maybe_unused]] const bool kStaticsRegistered = NamedStatics::add("AvgFps", [] { AvgFps::maxFps = 0.f; });

std::string AvgFps::format(float fps) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(fps));
    return buf;
}

void AvgFps::awake() {
    start = false;
    DisplaySettings::of(engine()).targetFrameRate = kTargetFrameRate;
}

bool AvgFps::firstFrame() {
    if (!getComponent<OverlayText>()) {
        engine().log().error("AvgFps on \"" + gameObject().name() + "\" needs an OverlayText on its object");
        setEnabled(false);
        return false;
    }
    timeleft = updateInterval;
    invoke(Name("startnow"), kSettleSeconds);
    return true;
}

void AvgFps::startnow() {
    start = true;
}

void AvgFps::update() {
    // The flag is set before the check, so the first-frame step runs once even if it fails.
    if (!begun_) {
        begun_ = true;
        if (!firstFrame()) return;
    }
    auto* text = getComponent<OverlayText>();
    if (!text) return;
    const Time& time = engine().time();
    const float dt = time.deltaTime();
    if (!(dt > 0.f)) return;
    timeleft -= dt;
    accum += time.timeScale() / dt; // the real-time rate of this frame
    ++frames;
    if (timeleft > 0.f) return;

    // This is the mean of the frame rates, not frames divided by time: one frame at 60 and one at
    // 20 give 40, although two frames in 1/15 s would be 30.
    const float average = accum / static_cast<float>(frames);
    text->text = format(maxFps);
    if (average < kSlowWindow) {
        // Slow: keep the window open and average it again next frame.
        text->color = Color::yellow();
    } else {
        text->color = Color::green();
        timeleft = updateInterval;
        accum = 0.f;
        frames = 0;
    }
    // Comes after the text is set, so a new best is first shown at the next evaluation.
    if (average > maxFps && start) maxFps = average;
}

} // namespace ns
