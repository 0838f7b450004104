// The window's renderer at 1280 x 800 (needs a display; Xvfb with Mesa's software renderer is the
// reference): the median frame of "Level1" (every camera, then the HUD) in the view the level settles in, at the
// low and at the high graphics quality, next to the median empty frame (clear and swap) measured between its frames,
// the draw calls (those into the shadow map among them) and the heap allocations per steady frame; then the time
// from starting the binary to its first drawn frame. Targets, software renderer on two cores (taskset -c 0,1):
// under 16 ms per Level1 frame at low quality and under 33 ms at high, 0 allocations per frame, 0.5 s to the
// first frame.
#include "AllocationCounter.h"
#include "app/GameSetup.h"

#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/TextureSet.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_Level1Frame(benchmark::State& state) {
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
    auto& prefs = engine.installed<ns::PrefsSystem>("PrefsSystem").store(); // in memory
    prefs.setString("IsgameStarted", "true");
    prefs.setInt("SelTrain", 1);
    auto& screen = engine.installed<ns::Screen>("Screen");
    window->feed(screen);
    ns::app::registerGameScenes(engine);
    ns::TextureSet textures(engine.log());
    ns::SceneRenderer renderer(textures, engine.log());
    const auto quality = state.range(0) ? ns::GraphicsQuality::High : ns::GraphicsQuality::Low;
    renderer.setQuality(quality);
    ns::app::WindowedRunner::addGameSkies(renderer, textures);
    ns::UiRenderer ui(textures);
    engine.scenes().loadSceneNow("Level1");
    const int w = window->drawableWidth(), h = window->drawableHeight();
    // Past the intro shot, into the view the level is driven in; then warm every cache.
    for (int i = 0; i < 600; ++i)
        engine.frame(1.f / 60.f);
    // The pictures the scene made (the sleepers on the track bed), as the game's window loop hands them over.
    ns::app::WindowedRunner::takeNewImages(engine, textures);
    for (int i = 0; i < 30; ++i) {
        renderer.render(engine, w, h);
        ui.draw(engine, w, h);
        window->swap();
    }

    std::vector<double> empty, frames;
    empty.reserve(1 << 14);
    frames.reserve(1 << 16);
    const auto emptyFrame = [&] {
        const auto t0 = Clock::now();
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->swap();
        if (empty.size() < empty.capacity())
            empty.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    };
    for (int i = 0; i < 50; ++i)
        emptyFrame();

    const long long allocsBefore = gAllocations.load();
    const double cpuBefore = processCpuMs();
    // An empty frame after every fourth one, so the two medians come from the same minutes: on a shared host
    // the machine's speed drifts by half within a run, and the ratio is the figure that holds.
    long long n = 0;
    double emptyCpuMs = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        renderer.render(engine, w, h);
        ui.draw(engine, w, h);
        window->swap();
        if (frames.size() < frames.capacity())
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (++n % 4 == 0) {
            state.PauseTiming();
            const double c0 = processCpuMs();
            emptyFrame();
            emptyCpuMs += processCpuMs() - c0;
            state.ResumeTiming();
        }
    }
    const long long allocs = gAllocations.load() - allocsBefore;
    const double cpuMs = processCpuMs() - cpuBefore - emptyCpuMs;

    const double frameMs = median(frames), emptyMs = median(empty);
    state.counters["frame_ms_median"] = frameMs;
    state.counters["empty_ms_median"] = emptyMs;
    state.counters["ratio"] = emptyMs > 0.0 ? frameMs / emptyMs : 0.0;
    // Every thread of the process (the software renderer rasterises on several): what a frame costs the
    // machine, whatever else is running on it.
    state.counters["process_cpu_ms_per_frame"] = cpuMs / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["shadow_draw_calls"] = renderer.stats().shadowDrawCalls;
    state.counters["culled"] = renderer.stats().culled;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["cameras"] = renderer.stats().cameras;
    // Of the sky's grid rows, those drawn (all of them tested against the scene's depth unless the ground
    // leaves the sky only the upper ones, drawn first).
    state.counters["sky_rows"] = renderer.stats().skyRows;
    state.counters["sky_rows_first"] = renderer.stats().skyRowsFirst;
    state.SetLabel(std::string(ns::GraphicsQualities::name(quality)) + " " + window->glRenderer() + " " +
                   std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_Level1Frame)->ArgName("high")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Start of the binary to its first frame on screen: a --frames 1 screenshot run, timed to its exit, so the
// figure also holds the PNG write and the shutdown (an upper bound).
void BM_StartToFirstFrame(benchmark::State& state) {
    const std::string png = "/tmp/ns_bench_first_" + std::to_string(::getpid()) + ".png";
    const std::string db = "/tmp/ns_bench_first_" + std::to_string(::getpid()) + ".db";
    const std::string cmd = std::string(NS_NEXTSTOP) + " --scene Level1 --screenshot " + png + " --frames 1 --prefs " +
                            db + " --pref IsgameStarted=true --pref SelTrain=1 >/dev/null 2>&1";
    std::vector<double> runs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const int rc = std::system(cmd.c_str());
        runs.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        if (rc != 0) {
            state.SkipWithError(("nextstop exited with " + std::to_string(rc)).c_str());
            break;
        }
    }
    std::remove(png.c_str());
    std::remove(db.c_str());
    state.counters["first_frame_s_median"] = median(runs);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
