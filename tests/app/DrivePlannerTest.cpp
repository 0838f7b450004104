// The speed the careful driver aims at, on small lines: it slows for an unsafe curve and a lower limit in
// time to brake for them, earlier on a descent, holds the curve's speed until the whole train is through,
// and the brake it takes stands a while.
#include "app/DrivePlanner.h"
#include "scenes/level/LevelLoader.h"

#include <gtest/gtest.h>

#include <string>

using ns::app::DrivePlanner;

namespace {

// 1 km of straight (with the gradient given), a curve marked unsafe above 40, then straight again; a limit of 80
// from the start and one of 30 at 2,500 m.
ns::LevelData line(const char* gradient) {
    std::string text = R"({"level": 4,
      "track": [{"type": "straight", "length": 300},
                {"type": "straight", "length": 700, "gradient": GRADIENT},
                {"type": "curve", "radius": 200, "angle": 30, "turn": "left", "safeSpeed": 40},
                {"type": "straight", "length": 2000}],
      "train": {"distance": 100},
      "stations": [{"name": "End", "distance": 3000}],
      "speedZones": [{"distance": 10, "limit": 80}, {"distance": 2500, "limit": 30}]})";
    text.replace(text.find("GRADIENT"), 8, gradient);
    return ns::LevelLoader::parse(text, "Line.json");
}

struct Planned {
    ns::LevelData level;
    DrivePlanner planner;
    explicit Planned(const char* gradient)
        : level(line(gradient)),
          planner(level, level.geometry->route(level.correctChoices()), level.correctChoices(), false) {
        planner.setTrain(90.f, 5.f, 80.f);
    }
    float at(float s, float speed) const { return planner.target(s, speed, 80.f, -1.f, -1.f); }
};

} // namespace

TEST(DrivePlanner, SlowsForAnUnsafeCurveInTimeAndHoldsItUntilTheTrainIsThrough) {
    Planned p("0");
    const float curve = 1000.f, curveEnd = 1000.f + 200.f * 0.5236f;
    EXPECT_NEAR(p.at(200.f, 77.f), 77.f, 0.01f) << "far from the curve: the limit less the margin";
    // At the braking rate the curve's speed is reached where the curve begins, never later.
    for (float s = 700.f; s < curve; s += 10.f) {
        const float t = p.at(s, 60.f);
        EXPECT_GE(t, 37.f);
        EXPECT_LE(t, 37.f + DrivePlanner::kPlanRate * (curve - 10.f - s) + 0.01f) << s;
    }
    EXPECT_NEAR(p.at(curve + 20.f, 37.f), 37.f, 0.01f);
    EXPECT_NEAR(p.at(curveEnd + 60.f, 37.f), 37.f, 0.01f) << "the coaches are still in the curve";
    EXPECT_GT(p.at(curveEnd + 120.f, 37.f), 70.f) << "the whole train is through";
    // A lower limit ahead binds the same way.
    EXPECT_LT(p.at(2400.f, 77.f), 77.f);
    EXPECT_NEAR(p.at(2510.f, 30.f), 27.f, 0.01f);
}

TEST(DrivePlanner, BrakesEarlierOnADescent) {
    Planned level("0"), down("-0.03");
    // 100 m before the curve, on the 3 % descent, the plan aims lower than on the level.
    EXPECT_LT(down.at(900.f, 70.f), level.at(900.f, 70.f) - 5.f);
    // A descent under the train calls for the brake at a smaller excess.
    EXPECT_TRUE(down.planner.brake(600.f, 73.f, 71.5f));
    EXPECT_FALSE(level.planner.brake(100.f, 73.f, 71.5f));
}

TEST(DrivePlanner, ABrakeDecisionStandsAWhile) {
    Planned p("0");
    ASSERT_TRUE(p.planner.brake(100.f, 60.f, 50.f));
    // Back under the target at once: still braking until the decision has stood.
    int held = 0;
    while (p.planner.brake(100.f, 49.f, 50.f) && held < 1000)
        ++held;
    EXPECT_GE(held, 40);
    EXPECT_LT(held, 60);
    // Come to rest before a red signal: the brake stays on.
    Planned q("0");
    EXPECT_TRUE(q.planner.brake(100.f, 0.5f, q.planner.target(100.f, 0.5f, 80.f, -1.f, 100.f)));
}
