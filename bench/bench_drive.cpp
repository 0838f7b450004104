// Ten minutes of game time of the fastest locomotive with three coaches at full throttle over about 11 km of
// track, headless, one frame of 1/60 s at a time: the whole game loop with physics, rails and drive wheels.
#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailGuide.h"
#include "scenes/trains/DriveScene.h"
#include "train/TrainSelfControll.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<ns::TrackPiece> longLine() {
    std::vector<ns::TrackPiece> p{ns::TrackPiece::straight(800.f)};
    for (int k = 0; k < 8; ++k) {
        p.push_back(ns::TrackPiece::curve(400.f, 30.f, true));
        p.push_back(ns::TrackPiece::straight(500.f, k % 2 ? 0.02f : -0.02f));
        p.push_back(ns::TrackPiece::curve(400.f, 30.f, false));
        p.push_back(ns::TrackPiece::straight(500.f));
    }
    return p;
}

void BM_TenMinuteDrive(benchmark::State& state) {
    const int train = int(state.range(0));
    float seconds = 0.f, speed = 0.f;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ns::Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        ns::DriveScene scene(engine, longLine(), train, 80.f);
        scene.controller->Accel = 1.f;
        ns::PhysicsWorld* world = engine.system<ns::PhysicsWorld>();
        state.ResumeTiming();
        for (int f = 0; f < 10 * 60 * 60; ++f)
            engine.frame(1.f / 60.f);
        state.PauseTiming();
        seconds = engine.time().time();
        speed = scene.train.control->CurSpeed;
        steps = world->stepCount();
        benchmark::DoNotOptimize(scene.train.guides.front()->distanceAlong());
        state.ResumeTiming();
    }
    state.counters["game_s"] = seconds;
    state.counters["physics_steps"] = double(steps);
    state.counters["end_speed"] = speed;
}

} // namespace

BENCHMARK(BM_TenMinuteDrive)->Arg(1)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
