// The level scene carries the frame-rate monitor: what it measures while one level is played decides the fog
// of the levels after it.
#include "app/GameSetup.h"
#include "environment/AvgFps.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/OverlayText.h"
#include "scenes/level/LevelScenes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::filesystem::path kLevels = std::filesystem::path(NS_DATA_DIR) / "levels";

TEST(LevelFpsMonitor, AFirstLevelHasNoFogTheNextOneHasWhenTheFirstRanSmoothly) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::LevelScenes::registerLevels(engine, kLevels);
    engine.scenes().loadSceneNow("Level1");
    EXPECT_FALSE(ns::RenderSettings::of(engine).fog);
    ns::GameObject* monitor = engine.find("FpsMonitor");
    ASSERT_NE(monitor, nullptr);
    ASSERT_NE(monitor->getComponent<ns::AvgFps>(), nullptr);
    for (int i = 0; i < 180; ++i)
        engine.frame(1.f / 60.f);
    EXPECT_NEAR(ns::AvgFps::maxFps, 60.f, 0.01f);
    EXPECT_EQ(monitor->getComponent<ns::OverlayText>()->text, "60.00 FPS");
    engine.scenes().loadSceneNow("Level2");
    EXPECT_TRUE(ns::RenderSettings::of(engine).fog);
}

} // namespace
