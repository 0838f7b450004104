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
