// Loading a level: reading and checking its file, and building its whole scene from the file (track, six
// trains with coaches and passengers, stations and scoring zones) up to the end of its first frame.
// Target: a level scene in under 100 ms.
#include "platform/core/Engine.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/level/LevelScenes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

void BM_ReadLevelFile(benchmark::State& state) {
    const auto file = kLevels / ("Level" + std::to_string(state.range(0)) + ".json");
    for (auto _ : state) {
        ns::LevelData d = ns::LevelLoader::load(file);
        benchmark::DoNotOptimize(d.geometry.get());
    }
}
BENCHMARK(BM_ReadLevelFile)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LoadLevelScene(benchmark::State& state) {
    const std::string scene = "Level" + std::to_string(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<ns::Engine>();
        ns::LevelScenes::registerLevels(*engine, kLevels);
        state.ResumeTiming();
        engine->scenes().loadScene(scene);
        engine->frame(1.f / 60.f);
        benchmark::DoNotOptimize(engine->objects().size());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelScene)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
