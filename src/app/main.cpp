// nextstop: the game, in a window; with --headless it runs without one. Either way it ends with a result
// line (see README).
#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/DataDir.h"
#include "app/FrontEndPilot.h"
#include "platform/ads/AdSdk.h"
#include "app/HeadlessRunner.h"
#include "app/LevelChecker.h"
#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "frontend/GameSettings.h"
#include "level/ProgressKeys.h"
#include "level/TrainController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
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
    // The window first: a start that cannot open one has changed nothing yet.
    std::unique_ptr<ns::app::WindowedRunner> windowed;
    if (!o.headless) windowed = std::make_unique<ns::app::WindowedRunner>(engine, o);
    // The sound device for a player; headless runs and screenshots stay silent.
    if (!o.headless && o.screenshot.empty())
        engine.addSystem<ns::AudioSystem>(ns::AudioSystem::openDevice(engine.log()));
    ns::app::Autopilot* autopilot = nullptr;
    if (o.autopilot) {
        std::string error;
        auto mistakes = ns::app::Autopilot::parseMistakes(o.autopilotMistakes, error);
        if (!mistakes) return usageError(error);
        autopilot = &engine.addSystem<ns::app::Autopilot>(ns::app::DataDir::find() / "levels", *mistakes,
                                                          o.autopilotKeys ? ns::app::Autopilot::Input::Keys
                                                                          : ns::app::Autopilot::Input::Touch);
    }

    // Pointer input, then the UI events it makes, in this order within a frame.
    engine.addSystem<ns::PointerInput>();
    engine.addSystem<ns::EventSystem>();
    engine.addSystem<ns::KeyInput>();

    auto& prefs = engine.addSystem<ns::PrefsSystem>(engine.log()).store();
    prefs.open(o.prefsPath.empty() ? ns::PrefStore::defaultPath() : std::filesystem::path(o.prefsPath));
    for (const auto& [key, value] : o.prefs) {
        if (auto* i = std::get_if<std::int32_t>(&value))
            prefs.setInt(key, *i);
        else
            prefs.setString(key, std::get<std::string>(value));
    }

    // The settings kept from the last run, applied before the first scene.
    ns::GameSettings::applyStored(engine);
    // A run with no one watching opens no browser: the links are logged instead.
    if (o.headless || !o.screenshot.empty())
        ns::SystemServices::of(engine).setOpener([](const std::string&) { return true; });
    // The clock a test or a player sets runs on from there, as the system's would.
    if (!o.clock.empty()) engine.clock().setFixed(*ns::Clock::parseUtc(o.clock));
    ns::AdSettings ads;
    ads.serve = *ns::AdSettings::parseServe(o.ads);
    engine.addSystem<ns::AdSdk>(ads);
    ns::app::FrontEndPilot* frontEnd = nullptr;
    if (o.autopilot) {
        frontEnd = &engine.addSystem<ns::app::FrontEndPilot>(o.autopilotKeys ? ns::app::FrontEndPilot::Input::Keys
                                                                             : ns::app::FrontEndPilot::Input::Touch,
                                                             o.autopilotBuy);
        frontEnd->watchOneVideo(o.autopilotWatchVideo);
    }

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
