// nextstop: the game. With --headless it runs without a window and prints a result line (see README).
#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

int usageError(const std::string& message) {
    std::fprintf(stderr, "nextstop: %s\n", message.c_str());
    return 2;
}

int runGame(const ns::app::Options& o) {
    if (!o.headless) {
        // Said before the store is touched, so a windowed start that cannot run changes nothing.
        std::fprintf(stderr, "nextstop: this build has no window yet; run it with --headless (see README)\n");
        return 1;
    }
    ns::Engine::Options eo;
    if (o.seed) eo.seed = *o.seed;
    eo.realtime = ns::Time::Realtime::Frames;
    ns::Engine engine(eo);
    engine.log().setEcho(true, ns::Log::Level::Warning);
    ns::app::Autopilot* autopilot = nullptr;
    if (o.autopilot) {
        std::string error;
        auto mistakes = ns::app::Autopilot::parseMistakes(o.autopilotMistakes, error);
        if (!mistakes) return usageError(error);
        autopilot = &engine.addSystem<ns::app::Autopilot>(std::filesystem::path(NS_DATA_DIR) / "levels", *mistakes,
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

    ns::app::registerGameScenes(engine);
    ns::app::registerDevScenes(engine);
    if (!o.scene.empty() && engine.scenes().indexOf(o.scene) < 0) return usageError("unknown scene '" + o.scene + "'");
    if (engine.scenes().sceneCount() == 0) return usageError("no scenes in this build");

    ns::app::HeadlessRunner runner(engine, o);
    if (autopilot) runner.setBeforeFrame([autopilot] { autopilot->act(); });
    runner.setReportFiller([](ns::Engine&, ns::app::RunReport& report) {
        const ns::LevelResult r = ns::TrainController::levelResult();
        if (r.scene.empty()) return; // no level ran
        report.level = r.CurLevel;
        report.stars = r.LevelStars;
        report.xp = r.TotalXP;
        report.fail = r.failName();
        report.timeLeft = r.timeLeft;
    });
    auto report = runner.run();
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
    try {
        return runGame(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nextstop: %s\n", e.what());
        return 1;
    }
}
