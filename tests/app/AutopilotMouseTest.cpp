// The mouse alone plays a level: the autopilot drives Level1 with one pointer (presses, drags and releases), in
// an engine that has no key input at all. After the first stop the driver view hands the throttle to the cab
// levers, and the level is won through them.
#include "app/Autopilot.h"
#include "app/GameSetup.h"
#include "app/SceneList.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "train/DriverInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

TEST(AutopilotMouse, MouseAloneCompletesLevelOneWithThreeStarsUsingTheCabLeversAfterTheFirstStop) {
    ns::Engine::Options eo;
    eo.realtime = ns::Time::Realtime::Frames;
    ns::Engine engine(eo);
    ns::app::GameSetup::Options setup = ns::app::GameSetup::defaults();
    setup.pilot = ns::app::GameSetup::Pilot{};
    const ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine, setup);
    auto& pointer = *systems.pointer;
    auto& pilot = *systems.autopilot;
    auto& prefs = *systems.prefs;
    prefs.setInt("IsgameStarted", 1);
    prefs.setInt("SelTrain", 1);
    ns::app::registerGameScenes(engine);
    std::string requested;
    auto seen = [&](const std::string& s) {
        if (requested.empty()) requested = s;
    };
    engine.scenes().onLoadRequested(seen);
    engine.scenes().onUnknownSceneRequested(seen);
    engine.scenes().loadScene("Level1");
    engine.frame(1.f / 60.f);
    requested.clear();

    int stopsMade = 0;
    bool wasInAction = false;
    int cabFramesAfterFirstStop = 0, leverFramesAfterFirstStop = 0;
    std::size_t mostPointers = 0;
    bool keyed = false;
    while (requested.empty() && engine.time().time() < 800.0) {
        pilot.act();
        keyed = keyed || systems.keys->anyKey();
        engine.frame(1.f / 60.f);
        mostPointers = std::max(mostPointers, pointer.touchCount());
        ns::TrainController* c = ns::TrainController::instance;
        if (!c) continue;
        if (c->inAction && !wasInAction && c->StationsReached > stopsMade) stopsMade = c->StationsReached;
        wasInAction = c->inAction;
        if (stopsMade < 1 || c->inAction) continue;
        const ns::GameObject* controls = c->UIControlles.get();
        if (controls && !controls->activeInHierarchy()) ++cabFramesAfterFirstStop;
        if (auto* record = c->getComponent<ns::DriverInput>();
            record && record->lastSource() == ns::DriverInput::Source::CabLever)
            ++leverFramesAfterFirstStop;
    }

    EXPECT_EQ(requested, "LevelComplete");
    const ns::LevelResult r = ns::TrainController::levelResult();
    EXPECT_EQ(r.CurLevel, 1);
    EXPECT_EQ(r.LevelStars, 3) << "xp " << r.TotalXP;
    EXPECT_EQ(r.failName(), "none");
    // One hand: never more than the one pointer down, and no keys anywhere.
    EXPECT_LE(mostPointers, 1u);
    EXPECT_FALSE(keyed) << "something pressed a key";
    // After the first stop the cab levers did the driving for most of the way.
    EXPECT_GT(cabFramesAfterFirstStop, 60 * 120);
    EXPECT_GT(leverFramesAfterFirstStop, 60 * 20);
}
