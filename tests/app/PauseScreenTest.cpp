// The pause screen's ways out of a level, by their keys as a keyboard player uses them: replay goes through
// the loading screen back into the same level, restart opens the level again directly, exit goes to the menu.
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "frontend/Loading.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"

#include <gtest/gtest.h>

namespace {

struct Game {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::KeyInput* keys = nullptr;
    std::vector<std::string> loaded;

    Game() {
        keys = &engine.installed<ns::KeyInput>("KeyInput");
        ns::PrefsSystem::of(engine).setString("IsgameStarted", "true");
        ns::app::registerGameScenes(engine);
        engine.scenes().onSceneLoaded([this](const std::string& s) { loaded.push_back(s); });
        engine.scenes().loadSceneNow("Level1");
        frames(90);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.f / 60.f);
    }
    void press(ns::Key k) {
        keys->pressKey(k);
        frames(1);
        keys->releaseKey(k);
        frames(1);
    }
    std::string scene() { return engine.scenes().activeSceneName(); }
};

} // namespace

TEST(PauseScreen, ReplayRestartAndExitLeaveTheLevelTheirOwnWay) {
    {
        Game g;
        g.press(ns::Key::P);
        ASSERT_NE(g.engine.find("PausePanel"), nullptr);
        g.press(ns::Key::R);
        EXPECT_EQ(g.scene(), "Loading");
        EXPECT_EQ(ns::Loading::LevelToGO, "Level1");
        g.frames(102);
        EXPECT_EQ(g.scene(), "Level1");
        EXPECT_EQ(g.engine.time().timeScale(), 1.f);
    }
    {
        Game g;
        g.press(ns::Key::P);
        g.press(ns::Key::T);
        EXPECT_EQ(g.loaded, (std::vector<std::string>{"Level1", "Level1"}));
    }
    {
        Game g;
        g.press(ns::Key::Backspace); // not paused: the exit button is not on screen
        EXPECT_EQ(g.scene(), "Level1");
        g.press(ns::Key::P);
        g.press(ns::Key::Backspace);
        EXPECT_EQ(g.scene(), "Menu");
    }
}
