// An in-process game of the screens between levels: the front-end scenes and the levels in build-list
// order, with pointer, key and UI event input, and a store in memory. Tests press buttons as a player does
// (a touch pressed and let go over the button, or its key) and run frames.
#pragma once

#include "app/GameSetup.h"
#include "frontend/Loading.h"
#include "frontend/SceneFader.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "scenes/frontend/LoadingBuilder.h"
#include "scenes/frontend/MenuBuilder.h"
#include "scenes/frontend/ResultScreensBuilder.h"
#include "scenes/frontend/StartUpBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nstest {

class Screens : public ::testing::Test {
protected:
    void SetUp() override {
        pointer = &engine.installed<ns::PointerInput>("PointerInput");
        keys = &engine.installed<ns::KeyInput>("KeyInput");
        prefs = &ns::PrefsSystem::of(engine);
        ns::SystemServices::of(engine).setOpener([](const std::string&) { return true; });
        takeTodaysRewards();
        const std::filesystem::path levels = std::filesystem::path(NS_DATA_DIR) / "levels";
        auto& s = engine.scenes();
        s.add(ns::StartUpBuilder::kScene, [](ns::Engine& e) { ns::StartUpBuilder::build(e); });
        s.add(ns::MenuBuilder::kScene, [](ns::Engine& e) { ns::MenuBuilder::build(e); });
        s.add("TrainSelection", [](ns::Engine& e) { e.createObject("Garage"); });
        s.add(ns::LoadingBuilder::kScene, [](ns::Engine& e) { ns::LoadingBuilder::build(e); });
        // Stand-ins for level scenes: the screens only load them by name.
        for (const char* level : {"Level0", "Level1", "Level2", "Level7", "Level10", "Level20"})
            s.add(level, [](ns::Engine& e) { e.createObject("LevelStandIn"); });
        s.add(ns::ResultScreensBuilder::kComplete, [](ns::Engine& e) { ns::ResultScreensBuilder::buildComplete(e); });
        s.add(ns::ResultScreensBuilder::kFail, [](ns::Engine& e) { ns::ResultScreensBuilder::buildFail(e); });
    }

    // The day's bonus and reward were claimed earlier today, so the menu opens on its own buttons.
    void takeTodaysRewards() {
        const auto now = ns::Clock::fromCalendar(2027, 1, 10, 9);
        engine.clock().setFixed(now);
        for (const auto& [key, value] : {std::pair{"TempForMonth", 1}, {"MonthNumber", 1}, {"TotalDays", 10},
                                         {"DifferentDate", 0}, {"Previousvalue", 1}, {"CallTheDailyBonus", 0},
                                         {"Dailyy7", 1}, {"RewardDay", 1}, {"RewardClaimed", 1}, {"Time1", 1}})
            prefs->setInt(key, value);
        prefs->setInt("BonusAnchorDay", static_cast<int>(ns::Clock::dayNumber(now)));
        prefs->setString("PlayDate", ns::Clock::formatUtc(now));
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.f / 60.f);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }
    std::string scene() const { return const_cast<ns::Engine&>(engine).scenes().activeSceneName(); }
    // Loads a scene as the game would and runs its first frame.
    void open(const std::string& name) {
        engine.scenes().loadSceneNow(name);
        frames(1);
    }
    // A finger on the named button, let go on the next frame. False when it is not on screen.
    bool tap(const std::string& name) {
        ns::GameObject* o = engine.find(name);
        if (!o || !o->activeInHierarchy()) return false;
        auto* rt = o->getComponent<ns::RectTransform>();
        const ns::Rect r = rt->screenRect();
        const ns::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        pointer->touchBegan(7, at);
        frames(1);
        pointer->touchEnded(7, at);
        frames(1);
        return true;
    }
    void press(ns::Key key) {
        keys->pressKey(key);
        frames(1);
        keys->releaseKey(key);
        frames(1);
    }
    // The result a level would leave behind, as if its controller had just gone.
    void finishLevel(int level, int stars, int xp, bool failed = false, ns::FailType why = ns::FailType::TimeOut) {
        ns::LevelResult r;
        r.scene = "Level" + std::to_string(level);
        r.CurLevel = level;
        r.LevelStars = stars;
        r.TotalXP = xp;
        r.failed = failed;
        r.failTyepe = why;
        ns::TrainController::instance.keep(r);
    }

    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::PointerInput* pointer = nullptr;
    ns::KeyInput* keys = nullptr;
    ns::PrefStore* prefs = nullptr;
};

} // namespace nstest
