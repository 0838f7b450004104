/*
 * Averages per-frame rates as AvgFps does and shares its format function, but shows the current
 * window's average and keeps no best value. start has to set timeleft before the first update, or
 * that frame alone would close a window.
 */
#include "environment/FPSHUD.h"

#include "environment/AvgFps.h"
#include "platform/core/Engine.h"
#include "platform/render/DisplaySettings.h"
#include "platform/ui/OverlayText.h"

namespace ns {

void FPSHUD::awake() {
    DisplaySettings::of(engine()).targetFrameRate = kTargetFrameRate;
}

void FPSHUD::start() {
    if (!getComponent<OverlayText>()) {
        engine().log().error("FPSHUD on \"" + gameObject().name() + "\" needs an OverlayText on its object");
        setEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSHUD::update() {
    auto* text = getComponent<OverlayText>();
    if (!text) return;
    const Time& time = engine().time();
    const float dt = time.deltaTime();
    if (!(dt > 0.f)) return;
    timeleft -= dt;
    accum += time.timeScale() / dt;
    ++frames;
    if (timeleft > 0.f) return;

    const float average = accum / static_cast<float>(frames);
    text->text = AvgFps::format(average);
    // timeleft stays at or below zero on this branch, so every further unpaused frame joins the
    // same sums and refreshes the text.
    if (average < kSlowWindow) {
        text->color = Color::yellow();
    } else {
        text->color = Color::green();
        timeleft = updateInterval;
        accum = 0.f;
        frames = 0;
    }
}

} // namespace ns
