// A whole level played by the autopilot, headless, as the nextstop binary runs it: game seconds per wall
// second. Target: at least 300 times faster than real time on one core.
#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/SceneList.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

// Each iteration plays one level in a new engine. range(0) picks the level and range(1) the stored
// SelTrain, so Args({5, 1}) plays Level5 with SelTrain 1.
void BM_AutopilotPlaysLevel(benchmark::State& state) {
    const std::string scene = "Level" + std::to_string(state.range(0));
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        ns::Engine::Options eo;
        eo.realtime = ns::Time::Realtime::Frames;
        ns::Engine engine(eo);
        ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
        setup.pilot = ns::app::GameSetup::Pilot{};
        setup.prefs = {{"IsgameStarted", std::string("true")}, {"SelTrain", static_cast<int>(state.range(1))}};
        auto& pilot = *ns::app::GameSetup::install(engine, setup).autopilot; // the store in memory
        ns::app::registerGameScenes(engine);
        ns::app::Options o;
        o.headless = true;
        o.scene = scene;
        ns::app::HeadlessRunner runner(engine, o);
        // Nothing else here calls act(), so without this hook the level would run with no input
        // from the pilot.
        runner.setBeforeFrame([&pilot] { pilot.act(); });
        // The clock starts once engine, prefs and scenes are set up, so times_real_time leaves
        // that work out; the benchmark's own time per iteration includes it.
        const auto t0 = std::chrono::steady_clock::now();
        ns::app::RunReport report = runner.run();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += report.gameSeconds;
        // Ending in another scene is an error, since the figures would not describe a completed
        // level.
        if (report.scene != "LevelComplete") state.SkipWithError(("the level ended in " + report.scene).c_str());
    }
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    // Both sums cover the same runs, so no division by iterations is needed: 600 game seconds in 2
    // wall seconds give 300.
    state.counters["times_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
// The fixed count stops the library from repeating whole plays to fill its minimum time.
BENCHMARK(BM_AutopilotPlaysLevel)->Args({1, 1})->Args({2, 1})->Args({1, 6})->Args({5, 1})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
