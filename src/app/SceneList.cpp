#include "app/SceneList.h"

#include "app/DataDir.h"
#include "app/RunnerProbe.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "scenes/art/UiSpriteArt.h"
#include "scenes/frontend/LevelSelectionBuilder.h"
#include "scenes/frontend/LoadingBuilder.h"
#include "scenes/frontend/MenuBuilder.h"
#include "scenes/frontend/ResultScreensBuilder.h"
#include "scenes/frontend/StartUpBuilder.h"
#include "scenes/frontend/TrainSelectionBuilder.h"
#include "scenes/level/LevelScenes.h"

namespace ns::app {

void registerGameScenes(Engine& engine) {
    const std::filesystem::path levels = DataDir::find() / "levels";
    // The UI's pictures, painted only once a window's renderer draws.
    UiSpriteArt::install(engine);
    // A finger that was on a driver control when its level ended never lifted off it in the next scene: the
    // flag would keep the garage's and the map's drags dead.
    engine.scenes().onSceneLoaded([](const std::string&) { TrainController::mouseOverUI = false; });
    // The order is the build list: the start-up scene hands over to position 1.
    engine.scenes().add(StartUpBuilder::kScene, [](Engine& e) { StartUpBuilder::build(e); });
    engine.scenes().add(MenuBuilder::kScene, [](Engine& e) { MenuBuilder::build(e); });
    engine.scenes().add("TrainSelection", [](Engine& e) { TrainSelectionBuilder::build(e); });
    engine.scenes().add("LevelSelection", [](Engine& e) { LevelSelectionBuilder::build(e); });
    engine.scenes().add(LoadingBuilder::kScene, [](Engine& e) { LoadingBuilder::build(e); });
    LevelScenes::registerLevels(engine, levels);
    engine.scenes().add(ResultScreensBuilder::kComplete, [](Engine& e) { ResultScreensBuilder::buildComplete(e); });
    engine.scenes().add(ResultScreensBuilder::kFail, [](Engine& e) { ResultScreensBuilder::buildFail(e); });
}

void registerDevScenes(Engine& engine) {
    engine.scenes().add("DevRunnerCheck", [](Engine& e) {
        auto& probe = e.createObject("RunnerProbe");
        probe.addComponent<RunnerProbe>();
    });
    engine.scenes().add("DevRunnerDone", [](Engine& e) { e.createObject("Done"); });
}

} // namespace ns::app
