// Runs the game without a window or sound device: every frame is 1/60 s of game time, frames run as fast
// as the machine allows, and the same options give the same run.
#pragma once

#include "app/CommandLine.h"
#include "app/RunReport.h"

#include <functional>

namespace ns {
class Engine;
}

namespace ns::app {

class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // A run with no --max-seconds and no --until still ends: an hour of game time.
    static constexpr double kDefaultMaxSeconds = 3600.0;

    // Fills the level fields of the report from the game's state when the run ends.
    using ReportFiller = std::function<void(Engine&, RunReport&)>;

    HeadlessRunner(Engine& engine, const Options& options);

    void setReportFiller(ReportFiller filler) { filler_ = std::move(filler); }
    // Runs before every frame, where a window's input would be read (the autopilot plays there).
    void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }

    // Loads the first scene (options.scene, else the first of the build list) and runs frames until the game
    // asks for an --until scene or for a scene the build does not have, or the game time is up. The first
    // scene must exist; check it before.
    RunReport run();

private:
    Engine& engine_;
    const Options& options_;
    ReportFiller filler_;
    std::function<void()> beforeFrame_;
};

} // namespace ns::app
