#include "app/SceneList.h"

#include "app/DataDir.h"
#include "app/RunnerProbe.h"
#include "platform/core/Engine.h"
#include "scenes/frontend/LevelSelectionBuilder.h"
#include "scenes/frontend/TrainSelectionBuilder.h"
#include "scenes/level/LevelScenes.h"

namespace ns::app {

void registerGameScenes(Engine& engine) {
    // The game's scenes join here as their builders land (start-up, menu, garage, map, levels, results).
    const std::filesystem::path levels = DataDir::find() / "levels";
    engine.scenes().add("TrainSelection", [](Engine& e) { TrainSelectionBuilder::build(e); });
    engine.scenes().add("LevelSelection", [levels](Engine& e) { LevelSelectionBuilder::build(e, levels); });
    LevelScenes::registerLevels(engine, levels);
}

void registerDevScenes(Engine& engine) {
    engine.scenes().add("DevRunnerCheck", [](Engine& e) {
        auto& probe = e.createObject("RunnerProbe");
        probe.addComponent<RunnerProbe>();
    });
    engine.scenes().add("DevRunnerDone", [](Engine& e) { e.createObject("Done"); });
}

} // namespace ns::app
