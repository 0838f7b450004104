// Per-frame cost of 1,000 running tweens, measured through Engine::frame (1/60 s frames):
//   - the same 1,000 objects with no tweens (the frame's own cost, to subtract);
//   - 1,000 world-position tweens, ping-pong forever;
//   - 1,000 Catmull-Rom path tweens of 8 points, facing along the path, looping forever;
//   - 1,000 mixed tweens (move, turn, scale, value with a step callback), ping-pong forever;
//   - starting and finishing: 1,000 short tweens made every frame, each ending after 0.1 s.
// Heap allocations per steady-state frame are counted too.
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTweens = 1000;

enum class Kind { None, Move, Path, Mixed };

std::vector<ns::GameObject*> makeObjects(ns::Engine& engine) {
    std::vector<ns::GameObject*> objs;
    objs.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        objs.push_back(&engine.createObject("Tweened"));
    return objs;
}

void startTweens(Kind kind, const std::vector<ns::GameObject*>& objs, float& sink) {
    using namespace ns;
    for (int i = 0; i < kTweens; ++i) {
        GameObject& o = *objs[static_cast<std::size_t>(i)];
        const float f = static_cast<float>(i);
        // Staggered lengths, so runs do not all turn round on the same frame.
        const float time = 1.f + 0.001f * f;
        switch (kind) {
        case Kind::None:
            break;
        case Kind::Move:
            tween::moveTo(o, {f, 10.f, -f}).time(time).loop(Loop::PingPong);
            break;
        case Kind::Path: {
            std::vector<Vec3> points;
            for (int k = 0; k < 8; ++k)
                points.push_back({f + 10.f * k, (k % 2) * 3.f, (k % 3) * 5.f});
            tween::moveAlongPath(o, points, PathShape::CatmullRom).time(time).orientToPath().loop(Loop::Loop);
            break;
        }
        case Kind::Mixed:
            switch (i % 4) {
            case 0:
                tween::moveTo(o, {f, 10.f, 0.f}).time(time).loop(Loop::PingPong);
                break;
            case 1:
                tween::rotateBy(o, {0.f, 90.f, 0.f}).time(time).loop(Loop::PingPong);
                break;
            case 2:
                tween::scaleTo(o, {2.f, 2.f, 2.f}).time(time).ease(Ease::OutElastic).loop(Loop::PingPong);
                break;
            case 3:
                tween::valueTo(o, 0.f, 1.f).time(time).loop(Loop::PingPong).onUpdate([&sink](float v) { sink += v; });
                break;
            }
            break;
        }
    }
}

void runningTweens(benchmark::State& state, Kind kind) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::TweenSystem& tweens = ns::TweenSystem::of(engine);
    const auto objs = makeObjects(engine);
    float sink = 0.f;
    startTweens(kind, objs, sink);
    for (int i = 0; i < 10; ++i)
        engine.frame(kFrame); // begin every tween
    const long long before = gAllocations.load();
    for (auto _ : state) {
        engine.frame(kFrame);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

void BM_FrameWithoutTweens(benchmark::State& s) {
    runningTweens(s, Kind::None);
}
void BM_Frame1000MoveTweens(benchmark::State& s) {
    runningTweens(s, Kind::Move);
}
void BM_Frame1000PathTweens(benchmark::State& s) {
    runningTweens(s, Kind::Path);
}
void BM_Frame1000MixedTweens(benchmark::State& s) {
    runningTweens(s, Kind::Mixed);
}

// Tweens made and finished continuously: 1,000 started per frame, each 0.1 s long, so about 6,000 live.
void BM_Frame1000TweensStartedPerFrame(benchmark::State& state) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::TweenSystem& tweens = ns::TweenSystem::of(engine);
    const auto objs = makeObjects(engine);
    for (auto _ : state) {
        for (ns::GameObject* o : objs)
            ns::tween::moveTo(*o, {1.f, 2.f, 3.f}).time(0.1f);
        engine.frame(kFrame);
    }
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}

} // namespace

BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000MoveTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000PathTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000MixedTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000TweensStartedPerFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
