#include "LevelFixture.h"

#include "level/Timer.h"
#include "platform/ui/Text.h"

namespace {

using nstest::LevelFixture;

std::string shownText(LevelFixture& f) {
    return f.obj(f.ctrl().TimerText).getComponent<ns::Text>()->text;
}

// What the display shows for a time left: seconds capped at 59, each number rounded half away from zero.
TEST(Timer, DisplayShowsMinutesAndCappedSeconds) {
    struct Case {
        float timeLeft;
        const char* shown;
    };
    for (const Case c : {Case{299.98f, "4:59"}, Case{65.4f, "1:05"}, Case{9.6f, "0:10"}, Case{59.6f, "0:59"},
                         Case{120.f, "2:00"}, Case{0.4f, "0:00"}}) {
        LevelFixture f(true);
        f.load("Level0");
        // Before any frame the step subtracts nothing, so the routine's first redraw shows timeLeft itself.
        f.timer().startTimer(c.timeLeft);
        EXPECT_EQ(shownText(f), c.shown) << c.timeLeft;
    }
}

TEST(Timer, FirstStepOfATutorialLevelShowsFourFiftyNine) {
    LevelFixture f(true);
    f.load("Level0");
    EXPECT_FLOAT_EQ(f.timer().timeLeft, 300.f);
    f.engine.frame(0.02f);
    EXPECT_FLOAT_EQ(f.timer().timeLeft, 299.98f);
    EXPECT_FLOAT_EQ(f.timer().minutes, 4.f);
    EXPECT_FLOAT_EQ(f.timer().seconds, 59.f);
    f.frames(0.25f);
    EXPECT_EQ(shownText(f), "4:59");
}

TEST(Timer, FrozenTimeHoldsTheCountdownAndTheDisplay) {
    LevelFixture f(true);
    f.load("Level0");
    f.frames(1.f);
    const float before = f.timer().timeLeft;
    const std::string shown = shownText(f);
    f.engine.time().setTimeScale(0.f);
    f.frames(3.f);
    EXPECT_FLOAT_EQ(f.timer().timeLeft, before);
    EXPECT_EQ(shownText(f), shown);
}

TEST(Timer, RunningOutFailsTheLevelWithTimeOutAndTheResultOutlivesTheScene) {
    LevelFixture f(true);
    f.load("Level0");
    f.timer().startTimer(0.5f);
    f.frames(0.4f);
    EXPECT_FALSE(f.requested("LevelFail"));
    EXPECT_EQ(f.ctrl().State, ns::Gamestate::Active);

    // The frame the time reaches 0 fails the level; the fail screen loads at the end of that frame.
    int frames = 0;
    while (!f.requested("LevelFail") && frames++ < 60)
        f.engine.frame(f.dt);
    EXPECT_EQ(f.engine.scenes().activeSceneName(), "LevelFail");

    // The controller went with its scene; what the fail screen reads is still there.
    EXPECT_EQ(ns::TrainController::instance.get(), nullptr);
    const ns::LevelResult r = ns::TrainController::levelResult();
    EXPECT_EQ(r.scene, "Level0");
    EXPECT_EQ(r.failTyepe, ns::FailType::TimeOut);
    EXPECT_EQ(r.State, ns::Gamestate::LevelFailed);
    EXPECT_EQ(r.failName(), "TimeOut");
    EXPECT_LE(r.timeLeft, 0.f);
}

TEST(Timer, ExactlyZeroFailsAtOnce) {
    LevelFixture f(true);
    f.load("Level0");
    f.timer().startTimer(0.f);
    EXPECT_EQ(f.ctrl().State, ns::Gamestate::LevelFailed);
    EXPECT_EQ(f.ctrl().failTyepe, ns::FailType::TimeOut);
    EXPECT_TRUE(f.requested("LevelFail"));
}

} // namespace
