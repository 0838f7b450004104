// The keyboard alone plays a level: the autopilot drives Level1 with keys through KeyInput, in an engine
// that has no pointer input at all, so no touch, click or cab-lever grab can have helped.
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(AutopilotKeys, KeyboardAloneCompletesLevelOneWithThreeStars) {
    ns::Engine::Options eo;
    eo.realtime = ns::Time::Realtime::Frames;
    ns::Engine engine(eo);
    ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
    setup.pilot = ns::app::GameSetup::Pilot{{}, true};
    const ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, setup);
    auto& pilot = *systems.autopilot;
    auto& prefs = *systems.prefs;
    prefs.setInt("IsgameStarted", 1);
    prefs.setInt("SelTrain", 2);
    ns::app::registerGameScenes(engine);

    ns::app::Options o;
    o.headless = true;
    o.scene = "Level1";
    o.until = {"LevelComplete", "LevelFail"};
    ns::app::HeadlessRunner runner(engine, o);
    bool pointed = false;
    runner.setBeforeFrame([&] {
        pilot.act();
        pointed = pointed || systems.pointer->touchCount() > 0 || systems.pointer->hasMousePosition();
    });
    const ns::app::RunReport report = runner.run();

    EXPECT_EQ(report.scene, "LevelComplete");
    const ns::LevelResult r = ns::TrainController::levelResult();
    EXPECT_EQ(r.CurLevel, 1);
    EXPECT_EQ(r.LevelStars, 3) << "xp " << r.TotalXP;
    EXPECT_EQ(r.failName(), "none");
    EXPECT_FALSE(pointed) << "something played the pointer";
}
