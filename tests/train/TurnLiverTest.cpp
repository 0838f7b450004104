/*
 * Drives a lever through whole engine frames and checks the turn flags, tilt and hint that result.
 * Each level gets a fresh engine, so nothing carries over between passes. Within a pass, the steps
 * build on each other: right flick, small opposite nudge, left flick.
 */
#include "train/TurnLiver.h"
#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool tiltedBy(const ns::Transform& t, float zDegrees) {
    const ns::Quat a = t.localRotation(), b = ns::Quat::euler(0.f, 0.f, zDegrees);
    // q and -q are the same rotation, hence the absolute dot product. It equals the cosine of half
    // the angle between them, so 0.99999 allows about 0.5 degrees.
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 0.99999f;
}

// A lever pushed past its threshold asks for the branch, tilts, and in level 2 takes the turn hint away.
TEST(TurnLiver, FlickAsksForTheBranchAndHidesTheTurnHintOnlyInLevelTwo) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        ns::Engine engine;
        // Named so it lives for the whole pass; declared after the engine, it is destroyed first.
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        auto& c = engine.createObject("GameManager").addComponent<ns::TrainController>();
        auto& train = engine.createObject("Train").addComponent<ns::TrainSelfControll>();
        auto& hint = engine.createObject("TurnHint");
        auto& lever = engine.createObject("TurnLiver").addComponent<ns::TurnLiver>();
        // Runs before the fields are set, so first-frame work cannot overwrite them.
        engine.frame(1.f / 60.f);
        c.CurLevel = level;
        c.Scon = &train;
        train.CanShowHelp = true;
        train.TurnHelp = &hint;
        hint.setActive(true);

        lever.direction = 0.02f;
        engine.frame(1.f / 60.f);
        EXPECT_TRUE(c.RightTurn && !c.LeftTurn);
        EXPECT_TRUE(tiltedBy(lever.transform(), -40.f));
        // Level 1 expects the hint still active, level 2 inactive.
        EXPECT_EQ(hint.activeSelf(), level != 2);

        // Within the threshold the request and the tilt stay as they are.
        lever.direction = -0.005f;
        engine.frame(1.f / 60.f);
        EXPECT_TRUE(c.RightTurn);
        lever.direction = -0.02f;
        engine.frame(1.f / 60.f);
        EXPECT_TRUE(c.LeftTurn && !c.RightTurn);
        EXPECT_TRUE(tiltedBy(lever.transform(), 40.f));
    }
}

} // namespace
