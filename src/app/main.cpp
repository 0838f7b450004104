// nextstop: the game, in a window; with --headless it runs without one. Either way it ends with a result
// line (see README).
#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/DataDir.h"
#include "app/FrontEndPilot.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/LevelChecker.h"
#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "level/ProgressKeys.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "scenes/level/LevelScenes.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// A sanitizer build's leak check skips what the display and GL system libraries keep until exit (D-Bus,
// X11, Mesa), and only that: a leak in the game's own code still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}
#endif

namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "nextstop: %s\n", message.c_str());
    return 2;
}

int runGame(const ns::app::Options& given) {
    ns::app::Options o = given;
    if (o.headless && !o.screenshot.empty()) return usageError("--screenshot needs the window; leave out --headless");
    ns::Engine::Options eo;
    if (o.seed) eo.seed = *o.seed;
    // Headless runs and screenshots step 1/60 s per frame, so their real time follows the frames too.
    if (o.headless || !o.screenshot.empty()) eo.realtime = ns::Time::Realtime::Frames;
    ns::Engine engine(eo);
    engine.log().setEcho(true, ns::Log::Level::Warning);
    std::string error;
    const auto setup = ns::app::GameSetup::forRun(o, error);
    if (!setup) return usageError(error);
    // The window first: a start that cannot open one has changed nothing yet.
    std::unique_ptr<ns::app::WindowedRunner> windowed;
    if (!o.headless) windowed = std::make_unique<ns::app::WindowedRunner>(engine, o);
    const ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, *setup);
    ns::app::Autopilot* autopilot = systems.autopilot;
    ns::app::FrontEndPilot* frontEnd = systems.frontEnd;

    ns::app::registerGameScenes(engine);
    if (!o.levelFile.empty()) {
        const std::string scene =
            ns::LevelScenes::registerFile(engine, std::filesystem::path(NS_DATA_DIR) / "levels", o.levelFile);
        if (autopilot) autopilot->setLevelFile(scene, o.levelFile);
        if (o.scene.empty()) o.scene = scene;
    }
    // The runner's check scenes are for headless runs only.
    if (o.headless) ns::app::registerDevScenes(engine);
    if (!o.scene.empty() && engine.scenes().indexOf(o.scene) < 0) return usageError("unknown scene '" + o.scene + "'");
    if (engine.scenes().sceneCount() == 0) return usageError("no scenes in this build");

    auto fillReport = [](ns::Engine& e, ns::app::RunReport& report) {
        const ns::ProgressKeys keys(e);
        report.coins = keys.totalMoney();
        report.unlocked = keys.levelsUnlocked();
        const ns::LevelResult r = ns::TrainController::levelResult();
        if (r.scene.empty()) return; // no level ran
        report.level = r.CurLevel;
        report.stars = r.LevelStars;
        report.xp = r.TotalXP;
        report.fail = r.failName();
        report.timeLeft = r.timeLeft;
    };
    ns::app::RunReport report;
    if (o.headless) {
        ns::app::HeadlessRunner runner(engine, o);
        if (autopilot)
            runner.setBeforeFrame([autopilot, frontEnd] {
                frontEnd->act();
                autopilot->act();
            });
        runner.setReportFiller(fillReport);
        report = runner.run();
    } else {
        if (autopilot)
            windowed->setBeforeFrame([autopilot, frontEnd] {
                frontEnd->act();
                autopilot->act();
            });
        windowed->setReportFiller(fillReport);
        report = windowed->run();
    }
    std::printf("%s\n", report.resultLine().c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = ns::app::parseCommandLine(args);
    if (!parsed.options) {
        return usageError(parsed.error + " (see --help)");
    }
    if (parsed.options->help) {
        std::printf("%s", ns::app::usageText());
        return 0;
    }
    if (parsed.options->version) {
        std::printf("nextstop %s\n", NS_VERSION);
        return 0;
    }
    try {
        if (parsed.options->checkLevels) return ns::app::LevelChecker(*parsed.options).run();
        return runGame(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nextstop: %s\n", e.what());
        return 1;
    }
}
