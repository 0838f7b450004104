// The screens between levels that are not the garage or the map: the start-up scene, the menu, the loading
// screen and the two result screens. The time to load each headless (the scene build, its awake and its first
// frame, as a scene change costs it), after another scene, with its shared meshes already made; and the first
// load in a fresh engine, which makes them. Target: under 50 ms per load.
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void setUp(ns::Engine& engine) {
    auto& prefs = engine.installed<ns::PrefsSystem>("PrefsSystem").store(); // in memory
    prefs.setString("IsgameStarted", "true");
    prefs.setInt("LevelsUnlocked", 3);
    ns::app::registerGameScenes(engine);
    // An empty scene between two timed loads: each timed load also tears down the screen before it.
    engine.scenes().add("DevLoadGap", [](ns::Engine& e) { e.createObject("Gap"); });
    ns::LevelResult r;
    r.scene = "Level2";
    r.CurLevel = 2;
    r.LevelStars = 2;
    ns::TrainController::instance.keep(r);
}

void BM_LoadHeadless(benchmark::State& state, const char* scene) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    setUp(engine);
    engine.scenes().loadSceneNow(scene);
    std::vector<double> loads;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().loadSceneNow("DevLoadGap");
        state.ResumeTiming();
        const auto t0 = Clock::now();
        engine.scenes().loadSceneNow(scene);
        engine.frame(1.f / 60.f);
        loads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["load_ms_median"] = median(loads);
}

void BM_FirstLoadHeadless(benchmark::State& state, const char* scene) {
    std::vector<double> loads;
    for (auto _ : state) {
        ns::Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        setUp(engine);
        const auto t0 = Clock::now();
        engine.scenes().loadSceneNow(scene);
        engine.frame(1.f / 60.f);
        loads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["first_load_ms_median"] = median(loads);
}

} // namespace

#define NS_SCREEN(name)                                                                                                \
    BENCHMARK_CAPTURE(BM_LoadHeadless, name, #name)->Unit(benchmark::kMillisecond);                                    \
    BENCHMARK_CAPTURE(BM_FirstLoadHeadless, name, #name)->Unit(benchmark::kMillisecond);
NS_SCREEN(StartUp)
NS_SCREEN(Menu)
NS_SCREEN(Loading)
NS_SCREEN(LevelComplete)
NS_SCREEN(LevelFail)

BENCHMARK_MAIN();
