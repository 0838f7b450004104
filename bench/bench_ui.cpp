// The UI pass over Level1's HUD at 1280 x 800, into an offscreen framebuffer under a real GL context (run it
// under Xvfb without a display): the time of UiRenderer::draw with the GPU work finished, the vertices and
// draw calls it makes, and heap allocations per steady-state draw (target 0). Also the time to start the
// renderer (fonts baked, sprites drawn and uploaded).
#include "AllocationCounter.h"
#include "app/GameSetup.h"

#include "app/Autopilot.h"
#include "app/SceneList.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/window/TextureSet.h"
#include "platform/window/UiRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// A hidden window's GL 3.3 core context and a 1280 x 800 framebuffer, made once.
bool glReady(std::string& error) {
    static std::string failure;
    static bool ok = [] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            failure = std::string("no display: set DISPLAY or run under Xvfb (") + SDL_GetError() + ")";
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_Window* w = SDL_CreateWindow("bench_ui", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!w || !SDL_GL_CreateContext(w)) {
            failure = std::string("no GL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        GLuint fbo = 0, rb = 0;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 800);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
        return true;
    }();
    error = failure;
    return ok;
}

// Level1 driven by the autopilot for 15 s, past the intro shot, with its HUD showing.
struct Level {
    ns::Engine engine{[] {
        ns::Engine::Options o;
        o.realtime = ns::Time::Realtime::Frames;
        return o;
    }()};
    Level() {
        ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
        setup.pilot = ns::app::GameSetup::Pilot{};
        setup.prefs = {{"IsgameStarted", std::string("true")}, {"SelTrain", 1}};
        auto& pilot = *ns::app::GameSetup::install(engine, setup).autopilot; // the store in memory
        ns::app::registerGameScenes(engine);
        engine.scenes().loadSceneNow("Level1");
        for (int i = 0; i < 900; ++i) {
            pilot.act();
            engine.frame(1.f / 60.f);
        }
    }
};

void BM_UiDrawLevelHud(benchmark::State& state) {
    std::string error;
    if (!glReady(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Level level;
    ns::TextureSet textures(level.engine.log());
    ns::UiRenderer ui(textures);
    // Warm up: the first draws grow the buffers.
    for (int i = 0; i < 3; ++i)
        ui.draw(level.engine, 1280, 800);
    glFinish();
    long long allocations = 0;
    for (auto _ : state) {
        // Over a cleared frame, as in the game: the clear is the cost of an empty frame, reported apart.
        glClear(GL_COLOR_BUFFER_BIT);
        const long long before = gAllocations.load();
        ui.draw(level.engine, 1280, 800);
        allocations += gAllocations.load() - before;
        glFinish();
    }
    state.counters["vertices"] = static_cast<double>(ui.stats().vertices);
    state.counters["draw_calls"] = static_cast<double>(ui.stats().drawCalls);
    state.counters["allocs_per_draw"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiDrawLevelHud)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same clear and finish without the UI: what the HUD adds is the difference.
void BM_ClearOnly(benchmark::State& state) {
    std::string error;
    if (!glReady(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_UiRendererStart(benchmark::State& state) {
    std::string error;
    if (!glReady(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    ns::Log log;
    ns::TextureSet textures(log);
    for (auto _ : state) {
        auto ui = std::make_unique<ns::UiRenderer>(textures);
        glFinish();
        benchmark::DoNotOptimize(ui.get());
    }
}
BENCHMARK(BM_UiRendererStart)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
