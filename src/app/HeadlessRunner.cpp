#include "app/HeadlessRunner.h"

#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"

#include <algorithm>
#include <cmath>

namespace ns::app {

HeadlessRunner::HeadlessRunner(Engine& engine, const Options& options) : engine_(engine), options_(options) {}

RunReport HeadlessRunner::run() {
    RunReport report;
    std::string untilHit;
    auto watch = [&](const std::string& name) {
        if (untilHit.empty() && std::find(options_.until.begin(), options_.until.end(), name) != options_.until.end())
            untilHit = name;
    };
    engine_.scenes().onLoadRequested(watch);
    // The game asking for a scene this build does not have (a result screen not built yet) cannot go on:
    // the run ends there and reports that scene.
    engine_.scenes().onUnknownSceneRequested([&](const std::string& name) {
        if (untilHit.empty()) untilHit = name;
    });

    const std::string first = options_.scene.empty() ? engine_.scenes().sceneName(0) : options_.scene;
    engine_.scenes().loadSceneNow(first);

    const double maxSeconds = options_.maxSeconds.value_or(kDefaultMaxSeconds);
    // Count whole frames so the stop point does not depend on float rounding.
    const auto maxFrames = static_cast<std::int64_t>(std::ceil(maxSeconds * 60.0 - 1e-9));
    std::int64_t frames = 0;
    const SystemServices& system = SystemServices::of(engine_);
    while (frames < maxFrames && untilHit.empty() && !system.quitRequested()) {
        if (beforeFrame_) beforeFrame_();
        engine_.frame(kFrameSeconds);
        ++frames;
    }

    report.scene = untilHit.empty() ? engine_.scenes().activeSceneName() : untilHit;
    report.frames = frames;
    report.gameSeconds = static_cast<double>(frames) / 60.0;
    if (filler_) filler_(engine_, report);
    return report;
}

} // namespace ns::app
