// The frame-rate monitor (AvgFps), its build-time twin (FPSHUD), and the fog decision the level controller
// takes from the monitor's best average when a level loads.
#include "app/GameSetup.h"
#include "environment/AvgFps.h"
#include "environment/FPSHUD.h"
#include "level/LevelFixture.h"
#include "platform/render/DisplaySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/OverlayText.h"

#include <gtest/gtest.h>

namespace {

using ns::AvgFps;

// A scene with the monitor (or the readout) on an object with an overlay text.
template <class Monitor> struct MonitorScene {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::ObjectId readout;

    MonitorScene() {
        engine.scenes().add("Monitor", [this](ns::Engine& e) {
            auto& o = e.createObject("FPS");
            o.addComponent<ns::OverlayText>();
            o.addComponent<Monitor>();
            readout = o.id();
        });
        engine.scenes().loadSceneNow("Monitor");
    }

    ns::OverlayText& text() { return *engine.resolve(readout)->getComponent<ns::OverlayText>(); }
    Monitor& monitor() { return *engine.resolve(readout)->getComponent<Monitor>(); }
    // Frames of `dt` real seconds each, for `seconds` of real time.
    void run(float seconds, float dt) {
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i)
            engine.frame(dt);
    }
};

TEST(AvgFps, RecordsTheBestWindowOnlyFromTwoSecondsOnAndShowsThePreviousBest) {
    MonitorScene<AvgFps> s;
    EXPECT_EQ(ns::DisplaySettings::of(s.engine).targetFrameRate, 60);
    s.run(1.9f, 1.f / 60.f);
    EXPECT_EQ(AvgFps::maxFps, 0.f);
    EXPECT_EQ(s.text().text, "0.00 FPS");
    s.run(0.7f, 1.f / 60.f);
    EXPECT_NEAR(AvgFps::maxFps, 60.f, 0.01f);
    // Slower windows later never lower it; the readout shows the best so far.
    s.run(2.f, 1.f / 40.f);
    EXPECT_NEAR(AvgFps::maxFps, 60.f, 0.01f);
    EXPECT_EQ(s.text().text, "60.00 FPS");
    EXPECT_EQ(s.text().color, ns::Color::green());
}

TEST(AvgFps, ASlowWindowStaysOpenUntilItsRunningAverageReachesTwenty) {
    MonitorScene<AvgFps> s;
    // Ten frames at 10 fps: the window fell due after five and is still open.
    s.run(1.f, 0.1f);
    EXPECT_EQ(s.monitor().frames, 10);
    EXPECT_LE(s.monitor().timeleft, 0.f);
    EXPECT_EQ(s.text().color, ns::Color::yellow());
    // Frames at 100 fps: (100 + 100) / 11 is still below 20, (100 + 200) / 12 = 25 closes the window.
    s.engine.frame(0.01f);
    EXPECT_EQ(s.monitor().frames, 11);
    s.engine.frame(0.01f);
    EXPECT_EQ(s.monitor().frames, 0);
    EXPECT_FLOAT_EQ(s.monitor().timeleft, s.monitor().updateInterval);
    EXPECT_EQ(s.text().color, ns::Color::green());
    // All inside the first two seconds: nothing recorded.
    EXPECT_EQ(AvgFps::maxFps, 0.f);
}

TEST(AvgFps, PausedFramesNeverRaiseTheBest) {
    MonitorScene<AvgFps> s;
    s.run(3.f, 1.f / 30.f);
    ASSERT_NEAR(AvgFps::maxFps, 30.f, 0.01f);
    s.engine.time().setTimeScale(0.f);
    s.run(2.f, 1.f / 240.f);
    EXPECT_NEAR(AvgFps::maxFps, 30.f, 0.01f);
}

TEST(AvgFps, WithoutAnOverlayTextItSwitchesItselfOffAndSaysSo) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& o = engine.createObject("FPS");
    auto& monitor = o.addComponent<AvgFps>();
    for (int i = 0; i < 200; ++i)
        engine.frame(1.f / 60.f);
    EXPECT_FALSE(monitor.enabled());
    EXPECT_TRUE(engine.log().contains("needs an OverlayText"));
    EXPECT_EQ(AvgFps::maxFps, 0.f);
}

TEST(FPSHUD, ShowsTheAverageOfEachWindowAndRecordsNothing) {
    MonitorScene<ns::FPSHUD> s;
    s.run(0.6f, 1.f / 50.f);
    EXPECT_EQ(s.text().text, "50.00 FPS");
    s.run(1.f, 1.f / 25.f);
    EXPECT_EQ(s.text().text, "25.00 FPS");
    EXPECT_EQ(AvgFps::maxFps, 0.f);
}

TEST(LevelFog, TheLevelDrawsFogOnlyAfterTheMonitorHasSeenThirtyFramesASecond) {
    struct Case {
        float best;
        bool fog;
    };
    for (const Case& c : {Case{0.f, false}, Case{29.9f, false}, Case{30.f, true}, Case{58.f, true}}) {
        SCOPED_TRACE(c.best);
        nstest::LevelFixture f;
        AvgFps::maxFps = c.best;
        f.load("Level1");
        EXPECT_EQ(ns::RenderSettings::of(f.engine).fog, c.fog);
    }
}

TEST(LevelFog, ADeviceThatOnceReachedThirtyKeepsFogInLaterLevelsOfTheRun) {
    nstest::LevelFixture f;
    f.engine.scenes().add("Monitor", [](ns::Engine& e) {
        auto& o = e.createObject("FPS");
        o.addComponent<ns::OverlayText>();
        o.addComponent<AvgFps>();
    });
    auto run = [&](float seconds, float dt) {
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i)
            f.engine.frame(dt);
    };
    // Not measured long enough: no fog.
    f.engine.scenes().loadSceneNow("Monitor");
    run(1.5f, 1.f / 60.f);
    f.load("Level1");
    EXPECT_FALSE(ns::RenderSettings::of(f.engine).fog);
    // Measured at 40 fps, then slowed down to 12: fog in both later levels.
    f.engine.scenes().loadSceneNow("Monitor");
    run(3.f, 1.f / 40.f);
    f.load("Level1");
    EXPECT_TRUE(ns::RenderSettings::of(f.engine).fog);
    f.engine.scenes().loadSceneNow("Monitor");
    run(3.f, 1.f / 12.f);
    f.load("Level2");
    EXPECT_TRUE(ns::RenderSettings::of(f.engine).fog);
}

} // namespace
