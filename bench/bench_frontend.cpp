// The garage ("TrainSelection") and the level map ("LevelSelection"): the time to load each scene headless
// (the scene build and its awake, as a scene change costs it), and, in the window at 1280 x 800 (needs a
// display; Xvfb with Mesa's software renderer is the reference), the median frame of each (every camera, then
// the UI) once the screen has settled, at the low and the high graphics quality. Targets: under 50 ms per load,
// under 16 ms per frame at low quality (what a software renderer gets by default).
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/window/GraphicsQuality.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/TextureSet.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void setUp(ns::Engine& engine) {
    auto& prefs = engine.installed<ns::PrefsSystem>("PrefsSystem").store(); // in memory
    prefs.setString("IsgameStarted", "true");
    prefs.setInt("LevelsUnlocked", 3);
    prefs.setInt("TotalMoney", 1500);
    ns::app::registerGameScenes(engine);
}

// Loads alternate between the two scenes, as a player going back and forth; each timed load is the one
// named, after the other.
void BM_LoadHeadless(benchmark::State& state, const char* scene, const char* other) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    setUp(engine);
    engine.scenes().loadSceneNow(scene); // the first build makes the shared meshes
    std::vector<double> loads;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().loadSceneNow(other);
        engine.frame(1.f / 60.f);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        engine.scenes().loadSceneNow(scene);
        engine.frame(1.f / 60.f);
        loads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["load_ms_median"] = median(loads);
}
BENCHMARK_CAPTURE(BM_LoadHeadless, TrainSelection, "TrainSelection", "LevelSelection")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadHeadless, LevelSelection, "LevelSelection", "TrainSelection")->Unit(benchmark::kMillisecond);

// The first load in a fresh engine: the one that builds the scene's meshes too.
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
BENCHMARK_CAPTURE(BM_FirstLoadHeadless, TrainSelection, "TrainSelection")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstLoadHeadless, LevelSelection, "LevelSelection")->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state, const char* scene, bool closePopup) {
    const auto quality = state.range(0) ? ns::GraphicsQuality::High : ns::GraphicsQuality::Low;
    std::unique_ptr<ns::Window> window;
    try {
        ns::Window::Options wo;
        wo.vsync = false;
        window = std::make_unique<ns::Window>(wo);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        for (auto _ : state) {
        }
        return;
    }
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    setUp(engine);
    auto& screen = engine.installed<ns::Screen>("Screen");
    window->feed(screen);
    ns::TextureSet textures(engine.log());
    ns::SceneRenderer renderer(textures, engine.log());
    renderer.setQuality(quality);
    ns::app::WindowedRunner::addGameSkies(renderer, textures);
    ns::UiRenderer ui(textures);
    engine.scenes().loadSceneNow(scene);
    const int w = window->drawableWidth(), h = window->drawableHeight();
    // Past the opening animations (the map's popup is open by then); then warm every cache.
    for (int i = 0; i < 180; ++i)
        engine.frame(1.f / 60.f);
    if (closePopup)
        if (ns::GameObject* popup = engine.find("ObjectivePopUp")) popup->setActive(false);
    for (int i = 0; i < 30; ++i) {
        renderer.render(engine, w, h);
        ui.draw(engine, w, h);
        window->swap();
    }
    std::vector<double> frames;
    frames.reserve(1 << 16);
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine.frame(1.f / 60.f);
        renderer.render(engine, w, h);
        ui.draw(engine, w, h);
        window->swap();
        if (frames.size() < frames.capacity())
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["frame_ms_median"] = median(frames);
    // Every thread of the process (the software renderer rasterises on several): what a frame costs the
    // machine, whatever else is running on it.
    state.counters["process_cpu_ms_per_frame"] =
        (processCpuMs() - cpuBefore) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.SetLabel(std::string(ns::GraphicsQualities::name(quality)) + " " + window->glRenderer() + " " +
                   std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK_CAPTURE(BM_Frame, TrainSelection, "TrainSelection", false)
    ->ArgName("high")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Frame, LevelSelection, "LevelSelection", false)
    ->ArgName("high")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
// The map alone, as while the player drags it with the popup closed.
BENCHMARK_CAPTURE(BM_Frame, LevelSelectionNoPopup, "LevelSelection", true)
    ->ArgName("high")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
