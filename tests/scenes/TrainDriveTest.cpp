// Each of the six locomotives with three coaches, driven through the level controller's throttle, brake
// and turn request on the test routes, physics headless.
#include "DriveWatch.h"
#include "app/GameSetup.h"

#include "level/TrainController.h"
#include "platform/physics/Collider.h"
#include "scenes/track/TestRoute.h"
#include "scenes/trains/Locomotives.h"
#include "train/TurnManager.h"

#include <gtest/gtest.h>

#include <set>

using namespace ns;
using ns::test::DriveWatch;

namespace {

constexpr float kStartFront = 80.f; // the whole train stands on the first straight
const float kFork = TestRoute::forkDistance();

// The parameter is the locomotive's number, counted from 1.
class EachLocomotive : public ::testing::TestWithParam<int> {
protected:
    const LocomotiveModel& model() const { return Locomotives::model(GetParam()); }
};

// The test framework needs unique suffixes made of letters, digits and underscores.
std::string trainName(const ::testing::TestParamInfo<int>& info) {
    return "Loco" + std::to_string(info.param);
}

// Full throttle until the train is within 2 units of its top speed; the seconds it took, or -1.
float accelerate(DriveWatch& w, float maxSeconds) {
    // The throttle stays open on return, and the hold and freeze checks rely on that.
    w.scene.controller->Accel = 1.f;
    const float start = w.seconds();
    // Time here is simulated, counted in frames of 1/60 s, so the limit does not depend on how
    // fast the machine runs: 60 s is 3600 frames.
    while (w.seconds() - start < maxSeconds) {
        w.frame();
        if (w.speed() >= w.scene.train.control->MaxSpeed - 2.f) return w.seconds() - start;
    }
    // A timeout needs no check of its own, as -1 fails the caller's lower bound on the time.
    return -1.f;
}

// Brake held until the train is at rest (below half a unit); the seconds it took, or -1.
float brake(DriveWatch& w, float maxSeconds) {
    // The throttle is closed before the brake goes on, and Breaking stays set on return.
    w.scene.controller->Accel = 0.f;
    w.scene.controller->Breaking = true;
    const float start = w.seconds();
    while (w.seconds() - start < maxSeconds) {
        w.frame();
        if (w.speed() < 0.5f) return w.seconds() - start;
    }
    return -1.f;
}

} // namespace

// Runs in phases on one scene, each starting from the state the last one left: reach top speed,
// hold it for 10 s, freeze for 5 s, then start again. The throttle is never released, so only the
// freeze keeps the train still. The freeze is itself a sudden drop in speed, so maxJump is not
// checked here.
TEST_P(EachLocomotive, ReachesAndHoldsTopSpeedThenFreezesAndStartsAgain) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    DriveScene scene(engine, TestRoute::mainLine(), GetParam(), kStartFront);
    DriveWatch w(scene);
    const float top = model().maxSpeed;

    const float toTop = accelerate(w, 60.f);
    RecordProperty("SecondsToTopSpeed", std::to_string(toTop));
    EXPECT_GE(toTop, 20.f);
    EXPECT_LE(toTop, 45.f);

    // Each starts at the end its min or max moves away from, so the first frame already counts.
    float low = top, high = 0.f;
    for (int f = 0; f < 10 * 60; ++f) {
        w.frame();
        low = std::min(low, w.speed());
        high = std::max(high, w.speed());
    }
    RecordProperty("HoldLow", std::to_string(low));
    RecordProperty("HoldHigh", std::to_string(high));
    EXPECT_GE(low, top - 2.f);
    EXPECT_LE(high, top + 2.f);

    // Frozen at full throttle: stopped at once and held.
    scene.train.root->broadcastMessage("FreezTrain");
    // The freeze gets two frames to take effect before the speed is checked.
    w.frame();
    w.frame();
    EXPECT_LT(w.speed(), 0.5f);
    float frozenMax = 0.f;
    for (int f = 0; f < 5 * 60; ++f) {
        w.frame();
        frozenMax = std::max(frozenMax, w.speed());
    }
    EXPECT_LT(frozenMax, 0.5f);
    scene.train.root->broadcastMessage("unFreezTrain");
    for (int f = 0; f < 5 * 60; ++f)
        w.frame();
    // The throttle was open all along, so lifting the freeze is enough to set the train moving.
    EXPECT_GT(w.speed(), 3.f);

    // DriveWatch leaves out the frames before a guide first attaches, so zero means that none let
    // go afterwards.
    EXPECT_EQ(w.unguidedFrames, 0);
    EXPECT_EQ(w.groundContacts(), 0);
    EXPECT_LT(w.maxLateral, 0.05f);
}

// The two requests go to the controller and steer the train. expectLeft goes to the scene and
// picks the route that offsets and rails are checked against, so a train on the other branch shows
// up as a mismatch.
struct RouteCase {
    const char* name;
    bool requestLeft;
    bool requestRight;
    bool expectLeft;
};

class EachLocomotiveAndBranch : public ::testing::TestWithParam<std::tuple<int, RouteCase>> {};

TEST_P(EachLocomotiveAndBranch, WholeRouteAtTopSpeedStaysOnTheRailsThenBrakesToRest) {
    const int number = std::get<0>(GetParam());
    const RouteCase c = std::get<1>(GetParam());
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    DriveScene scene(engine, TestRoute::mainLine(), number, kStartFront, 3, {c.expectLeft});
    DriveWatch w(scene);
    scene.controller->LeftTurn = c.requestLeft;
    scene.controller->RightTurn = c.requestRight;
    scene.controller->Accel = 1.f;

    // Stops 120 m before the end of the route, which leaves track for the braking below.
    const float end = scene.geometry.length(scene.route) - 120.f;
    float topAtFork = 0.f;
    // The time limit turns a stuck train into a failed assertion instead of an endless loop.
    while (w.frontDistance() < end && w.seconds() < 600.f) {
        w.frame();
        // Keeps the best speed within 10 m either side of the fork, to show that the junction was
        // taken at full speed and not crawled through.
        if (std::fabs(w.frontDistance() - kFork) < 10.f) topAtFork = std::max(topAtFork, w.speed());
    }
    ASSERT_GE(w.frontDistance(), end) << "the train did not get through";
    // Full throttle has no drag, so the 2 % descent carries the train above its top speed; recorded, not
    // a fault of the drive.
    RecordProperty("MaxSpeedOnRoute", std::to_string(w.maxSpeed));
    EXPECT_GE(topAtFork, Locomotives::model(number).maxSpeed - 2.f);

    // Every wheel set ends on a rail of the expected route.
    std::set<const Rail*> expected;
    // The route's segment indices also index the track's rails. The other branch's rails are not
    // in the set, so a wheel set that took the wrong turn is caught.
    for (int seg : scene.route)
        expected.insert(scene.track.rails[std::size_t(seg)]);
    for (RailGuide* g : scene.train.guides)
        EXPECT_TRUE(expected.count(g->currentRail())) << g->gameObject().name();
    // A request disarms the junction; passing it without one leaves it armed.
    Collider* trigger = scene.track.junctions[0]->getComponent<Collider>();
    EXPECT_EQ(trigger->enabled(), !(c.requestLeft || c.requestRight));

    const float toRest = brake(w, 30.f);
    RecordProperty("SecondsToRest", std::to_string(toRest));
    EXPECT_GE(toRest, 8.f);
    EXPECT_LE(toRest, 20.f);

    EXPECT_EQ(w.unguidedFrames, 0);
    EXPECT_EQ(w.groundContacts(), 0);
    // This offset comes from the guide itself, relative to its rail, while maxLateral below is
    // measured against the geometry's centre line. worstRail stays null if no guide ever reported
    // an offset above zero.
    EXPECT_LT(w.maxGuideOffset, 0.05f) << "wheel set " << w.worstGuide << " at " << w.worstAt << " m on "
                                       << (w.worstRail ? w.worstRail->gameObject().name() : "-");
    EXPECT_LT(w.maxLateral, 0.05f);
    // The largest change in speed between two successive frames, so a jerk at the fork or at a
    // join between pieces would show here.
    EXPECT_LT(w.maxJump, 2.f);
}

// The curve is marked at 60 % of the locomotive's top speed, so a top speed of 100 would give a
// limit of 60, and the throttle stays open into it. The test waits for the first wheel set to
// derail, then allows 5 more seconds for a body or wheel set to touch the ground.
TEST_P(EachLocomotive, SharpCurveMarkedBelowTopSpeedDerailsTheTrainOntoTheGround) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    const float top = model().maxSpeed;
    DriveScene scene(engine, TestRoute::sharpCurve(60.f, top * 0.6f), GetParam(), kStartFront);
    DriveWatch w(scene);
    scene.controller->Accel = 1.f;
    while (!w.anyDerailed() && w.seconds() < 90.f)
        w.frame();
    ASSERT_TRUE(w.anyDerailed());
    // Read right after the frame in which the derailment was seen, before the train has had time
    // to slow down.
    EXPECT_GT(w.speed(), top * 0.6f);
    for (int f = 0; f < 5 * 60 && w.groundContacts() == 0; ++f)
        w.frame();
    EXPECT_GT(w.groundContacts(), 0);
}

// Range leaves out its end value, so the + 1 brings in the last locomotive.
INSTANTIATE_TEST_SUITE_P(Trains, EachLocomotive, ::testing::Range(1, Locomotives::kCount + 1), trainName);

// Runs each locomotive through all three branch cases. The case without a request expects the
// right branch, which is the main line's default.
INSTANTIATE_TEST_SUITE_P(Trains, EachLocomotiveAndBranch,
                         ::testing::Combine(::testing::Range(1, Locomotives::kCount + 1),
                                            ::testing::Values(RouteCase{"DefaultBranch", false, false, false},
                                                              RouteCase{"LeftTurn", true, false, true},
                                                              RouteCase{"RightTurn", false, true, false})),
                         [](const auto& info) {
                             // The parameter is a tuple here, so trainName does not fit; number
                             // and case name together keep the suffix unique.
                             return "Loco" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });
