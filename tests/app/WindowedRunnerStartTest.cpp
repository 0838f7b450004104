/*
 * Checks what the game settles around its start: the first scene, the order of the scene list, the
 * touch state reset by a scene load, and the graphics quality. Each test builds its own engine and
 * installs the game's systems before it fetches the preference store or registers scenes. The
 * runner's functions are called directly with the renderer's name as plain text, so one machine
 * can test software and hardware rendering alike.
 */
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "app/WindowedRunner.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"

#include <gtest/gtest.h>

#include <string>

TEST(WindowedRunnerStart, TheWindowOpensAtTheStartUpSceneOnEveryStart) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& prefs = engine.installed<ns::PrefsSystem>("PrefsSystem").store(); // in memory
    ns::app::registerGameScenes(engine);
    EXPECT_EQ(ns::app::WindowedRunner::startScene(engine), "StartUp");
    // The same engine is asked again with the key set, so a start scene that depended on it would
    // differ between the two checks.
    prefs.setString("IsgameStarted", "true");
    EXPECT_EQ(ns::app::WindowedRunner::startScene(engine), "StartUp");
}

TEST(GameScenes, EverySceneLoadClearsAFingerLeftOnADriverControl) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::app::registerGameScenes(engine);
    // The flag is static and outlives the engine, so it is set here rather than relying on what an
    // earlier test left.
    ns::TrainController::mouseOverUI = true; // held on the throttle when the level ended
    engine.scenes().loadSceneNow("Menu");
    EXPECT_FALSE(ns::TrainController::mouseOverUI);
}

TEST(GameScenes, TheBuildListRunsFromTheStartUpSceneToTheResultScreens) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::app::registerGameScenes(engine);
    const auto& s = engine.scenes();
    EXPECT_EQ(s.sceneName(0), "StartUp");
    EXPECT_EQ(s.sceneName(1), "Menu");
    // Only relative order is checked here, so scenes may be added between these.
    EXPECT_LT(s.indexOf("Menu"), s.indexOf("Loading"));
    EXPECT_LT(s.indexOf("Loading"), s.indexOf("Level0"));
    EXPECT_LT(s.indexOf("Level0"), s.indexOf("Level1"));
    // Counted from the end, so more levels do not shift the result screens' places.
    EXPECT_EQ(s.sceneName(s.sceneCount() - 2), "LevelComplete");
    EXPECT_EQ(s.sceneName(s.sceneCount() - 1), "LevelFail");
}

TEST(WindowedRunnerStart, QualityIsTheCommandLinesElseTheStoredOneElseTheRenderersDefault) {
    using ns::GraphicsQuality;
    struct Case {
        const char* commandLine; // --quality, "" for none
        int stored;              // -1: no key
        const char* renderer;
        GraphicsQuality expected;
    } cases[] = {
        {"", -1, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::Low},
        {"", -1, "NVIDIA GeForce RTX 3060/PCIe/SSE2", GraphicsQuality::High},
        {"", 1, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::High},
        {"", 0, "NVIDIA GeForce RTX 3060/PCIe/SSE2", GraphicsQuality::Low},
        {"", 7, "NVIDIA GeForce RTX 3060/PCIe/SSE2", GraphicsQuality::High}, // not a quality: the default
        {"low", 1, "NVIDIA GeForce RTX 3060/PCIe/SSE2", GraphicsQuality::Low},
        {"high", 0, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::High},
    };
    // A new engine for each case keeps one row's stored quality out of the next.
    for (const Case& c : cases) {
        ns::Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        auto& prefs = engine.installed<ns::PrefsSystem>("PrefsSystem").store();
        // Zero is a real stored value (Low), so only -1 leaves the key unwritten.
        if (c.stored >= 0) prefs.setInt("GraphicsQuality", c.stored);
        ns::app::Options o;
        o.quality = c.commandLine;
        EXPECT_EQ(ns::app::WindowedRunner::chooseQuality(engine, o, c.renderer), c.expected)
            << c.commandLine << " " << c.stored << " " << c.renderer;
    }
}
