// The run-wide free-gift clock.
#include "rewards/FreeGiftCountDown.h"
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/ui/OverlayText.h"
#include "scenes/frontend/RewardPanels.h"

#include <gtest/gtest.h>

namespace ns {
namespace {

// "Map" builds a clock and "Level" has none, so moving between them shows whether the clock
// outlives its scene. The constructor loads "Map" first because clock() dereferences the static
// instance.
struct ClockRig : ::testing::Test {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ClockRig() {
        engine.scenes().add("Map", [](Engine& e) { RewardPanels::buildFreeGiftClock(e); });
        engine.scenes().add("Level", [](Engine& e) { e.createObject("Nothing"); });
        engine.scenes().loadSceneNow("Map");
    }
    FreeGiftCountDown& clock() { return *FreeGiftCountDown::instance; }
    std::string shown() { return clock().TimerGui->text; }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count: 4 seconds give 200 frames of 0.02.
        for (int i = 0, n = static_cast<int>(seconds * 50.f + 0.5f); i < n; ++i)
            engine.frame(0.02f);
    }
};

TEST_F(ClockRig, CountsDownAcrossScenesAndRaisesTheGiftAtZero) {
    ASSERT_NE(FreeGiftCountDown::instance, nullptr);
    run(1.01f);
    EXPECT_EQ(shown(), "9:59");
    engine.scenes().loadSceneNow("Level");
    engine.scenes().loadSceneNow("Map"); // a second clock made by the map goes; the first counts on
    // Four more ticks take 9:59 to 9:55. A clock begun afresh by the second "Map" would be behind
    // that.
    run(4.f);
    EXPECT_EQ(engine.findObjectsOfType<FreeGiftCountDown>().size(), 1u);
    EXPECT_EQ(shown(), "9:55");

    // Sets the clock to 0:01, so the next tick reaches zero without playing ten minutes.
    clock().Minutes = 0.f;
    clock().Seconds = 1.f;
    run(1.f);
    EXPECT_EQ(shown(), "0:00");
    EXPECT_TRUE(FreeGiftCountDown::FreeGiftWon);
    run(1.f);
    // The tick after zero begins a new ten minutes by itself, yet the flag stays up until
    // StartCounter().
    EXPECT_EQ(shown(), "9:59");
    EXPECT_TRUE(FreeGiftCountDown::FreeGiftWon) << "raised until the counter starts again";
    clock().StartCounter();
    EXPECT_FALSE(FreeGiftCountDown::FreeGiftWon);
}

TEST_F(ClockRig, AStopAndAQuickStartKeepOneTickerAndFrozenTimeStandsStill) {
    run(0.5f);
    clock().StopCounter();
    run(0.2f);
    // Only 0.7 seconds have run, so a ticker that survived the stop would still be waiting for its
    // first second and would then count beside the new one.
    clock().StartCounter(); // inside the same second
    run(5.f);
    EXPECT_EQ(shown(), "9:55") << "one tick a second, not two";

    engine.time().setTimeScale(0.f);
    // 300 frames of 0.02 would be six ticks at normal speed; at time scale 0 none may fall.
    for (int i = 0; i < 300; ++i)
        engine.frame(0.02f);
    EXPECT_EQ(shown(), "9:55");
}

TEST(FreeGiftCountDown, ASceneStartValueAtZeroStartsFromTenMinutes) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    engine.scenes().add("Map", [](Engine& e) {
        FreeGiftCountDown& c = RewardPanels::buildFreeGiftClock(e);
        // Set while the scene is being built, before the first frame, so the clock finds zero as
        // its start value.
        c.Minutes = 0.f;
        c.Seconds = 0.f;
    });
    engine.scenes().loadSceneNow("Map");
    // 51 frames are 1.02 seconds, just enough for one tick from 10:00.
    for (int i = 0; i < 51; ++i)
        engine.frame(0.02f);
    EXPECT_EQ(FreeGiftCountDown::instance->TimerGui->text, "9:59");
    // Seconds are padded to two digits, minutes are not.
    EXPECT_EQ(FreeGiftCountDown::timeText(9.f, 5.f), "9:05");
}

} // namespace
} // namespace ns
