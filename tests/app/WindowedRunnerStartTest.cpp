#include "app/WindowedRunner.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsSystem.h"

#include <gtest/gtest.h>

#include <string>

TEST(WindowedRunnerStart, AFirstStartOpensTheTutorialAndALaterOneTheFirstLevel) {
    ns::Engine engine;
    auto& prefs = engine.addSystem<ns::PrefsSystem>(engine.log()).store(); // in memory
    EXPECT_EQ(std::string(ns::app::WindowedRunner::startScene(engine)), "Level0");
    prefs.setString("IsgameStarted", "true");
    EXPECT_EQ(std::string(ns::app::WindowedRunner::startScene(engine)), "Level1");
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
    for (const Case& c : cases) {
        ns::Engine engine;
        auto& prefs = engine.addSystem<ns::PrefsSystem>(engine.log()).store();
        if (c.stored >= 0) prefs.setInt("GraphicsQuality", c.stored);
        ns::app::Options o;
        o.quality = c.commandLine;
        EXPECT_EQ(ns::app::WindowedRunner::chooseQuality(engine, o, c.renderer), c.expected)
            << c.commandLine << " " << c.stored << " " << c.renderer;
    }
}
