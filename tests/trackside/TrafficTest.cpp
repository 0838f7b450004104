// Road traffic and pedestrians: cars on waypoint paths and the triggers that release them, walkers,
// standing people and the small movers, each in a level scene with the real controller.
#include "TracksideFixture.h"

#include "platform/tween/Tween.h"
#include "trackside/AICarTrigger.h"
#include "trackside/AIUsingMoveTo.h"
#include "trackside/Carpatrol.h"
#include "trackside/Civilian.h"
#include "trackside/DummyAICar.h"
#include "trackside/DummyLook.h"
#include "trackside/Patrol.h"
#include "trackside/Patrol1.h"

namespace {

using nstest::near;
using nstest::TracksideFixture;

// A path group with waypoints at these world positions.
ns::GameObject& pathGroup(ns::Engine& e, const std::vector<ns::Vec3>& points) {
    // An empty list gives a group with no children, which the test on missing objects uses as a
    // path without waypoints.
    ns::GameObject& g = e.createObject("Path");
    g.transform().setPosition({50.f, 0.f, 50.f}); // away from its first waypoint: waypoints are read in world space
    // Names count from 1 but child indexes from 0, so child(0) is Waypoint1.
    for (std::size_t i = 0; i < points.size(); ++i)
        e.createObject("Waypoint" + std::to_string(i + 1), &g).transform().setPosition(points[i]);
    return g;
}

// A road car: a solid box tagged as a dummy vehicle, driven by a DummyAICar on the given path.
ns::DummyAICar& roadCar(ns::Engine& e, const std::vector<ns::Vec3>& points, bool autoStart, float time = 10.f) {
    ns::GameObject& car = e.createObject("Car");
    car.setTag("DummyAI");
    // Off every path used here, so a car found at its first waypoint must have been put there by
    // its own component.
    car.transform().setPosition({-30.f, 0.f, -30.f});
    car.addComponent<ns::BoxCollider>().setSize({1.5f, 1.f, 3.f});
    auto& d = car.addComponent<ns::DummyAICar>();
    // Each car gets a path group of its own, so moving one car's waypoints does not affect
    // another.
    d.PathGroup = &pathGroup(e, points);
    d.time = time;
    d.Auto = autoStart;
    return d;
}

// Two legs of 10 units, first along +x and then along +z, 20 units in all. With the default time
// of 10 s a car covers 2 units per second.
const std::vector<ns::Vec3> kRoad{{0.f, 0.f, 20.f}, {10.f, 0.f, 20.f}, {10.f, 0.f, 30.f}};

// Looks the object up anew and throws if it has been destroyed.
ns::Vec3 pos(TracksideFixture& f, ns::ObjectId id) {
    return f.obj(id).transform().position();
}

} // namespace

TEST(DummyAICar, WithoutAutoItWaitsAtItsFirstWaypointUntilStartMoving) {
    TracksideFixture f;
    ns::ObjectId car;
    f.load([&](ns::Engine& e) { car = roadCar(e, kRoad, false).id(); });
    f.seconds(3.f);
    EXPECT_TRUE(near(pos(f, car), kRoad[0])) << "stands still before its start";
    // It waits facing along its path.
    EXPECT_TRUE(near(f.obj(car).transform().forward(), {1.f, 0.f, 0.f}));

    // The method is called by its name as text, so renaming StartMoving would not be caught by the
    // compiler here.
    f.obj(car).sendMessage("StartMoving");
    f.seconds(2.5f); // a quarter of a 10 s run along 20 m of path: 5 m, linear
    EXPECT_TRUE(near(pos(f, car), {5.f, 0.f, 20.f}, 0.2f));
    // 7.5 s at 2 units per second is 15 units: 10 along the first leg and 5 along the second,
    // which gives (10, 0, 25).
    f.seconds(5.f); // three quarters: round the corner, heading +z
    EXPECT_TRUE(near(pos(f, car), {10.f, 0.f, 25.f}, 0.2f));
    EXPECT_TRUE(near(f.obj(car).transform().forward(), {0.f, 0.f, 1.f}, 0.05f)) << "faces along the path";
    // Brings the run to 11.5 s, past its 10 s, so the car should be at the end with no tween left
    // on it.
    f.seconds(4.f);
    EXPECT_TRUE(near(pos(f, car), kRoad[2])) << "loop mode none: stops at the end";
    EXPECT_FALSE(ns::tween::isTweening(f.obj(car)));
}

TEST(DummyAICar, StartMovingDuringARunRestartsItFromTheFirstWaypoint) {
    TracksideFixture f;
    ns::ObjectId car;
    f.load([&](ns::Engine& e) { car = roadCar(e, kRoad, true).id(); });
    f.seconds(6.f);
    // After 6 s the car is about 12 units along, past the corner. If it were still near the start,
    // the jump back could not be seen, so the test stops here.
    ASSERT_FALSE(near(pos(f, car), kRoad[0], 1.f));
    // The path group moved meanwhile: the restart reads the waypoints again.
    f.obj(car).getComponent<ns::DummyAICar>()->delay = 1.f;
    auto* group = f.obj(car).getComponent<ns::DummyAICar>()->PathGroup.get();
    // Moves the first waypoint from z 20 to z 10 during the run; a restart from remembered points
    // would put the car at z 20.
    group->transform().child(0).setPosition({0.f, 0.f, 10.f});
    f.obj(car).sendMessage("StartMoving");
    // One frame is enough even with a delay of 1 s: the car goes to its first waypoint at once and
    // the delay holds back only the drive.
    f.frames(1);
    EXPECT_TRUE(near(pos(f, car), {0.f, 0.f, 10.f}));
    f.seconds(0.9f); // inside the delay
    EXPECT_TRUE(near(pos(f, car), {0.f, 0.f, 10.f}));
    // The delay of 1 s and the run of 10 s end 11 s after the restart, and about 12.9 s have
    // passed by now. An old tween still running would pull the car off its end point.
    f.seconds(12.f);
    EXPECT_TRUE(near(pos(f, car), kRoad[2])) << "one run, not two tweens fighting";
}

TEST(DummyAICar, LoopModesAtTheEndOfThePath) {
    struct Case {
        ns::Loop loop;
        ns::Vec3 at17s; // 10 s runs of 20 m: 7.5 s into the second one
    };
    // After 17.5 s the second run is 15 units long. Loop starts again from the first waypoint and
    // gets to (10, 0, 25). PingPong goes back from the end, 10 units to the corner and 5 more to
    // (5, 0, 20). None has stayed at the end since 10 s.
    for (const Case& c : {Case{ns::Loop::None, kRoad[2]}, Case{ns::Loop::Loop, {10.f, 0.f, 25.f}},
                          Case{ns::Loop::PingPong, {5.f, 0.f, 20.f}}}) {
        SCOPED_TRACE(int(c.loop));
        TracksideFixture f;
        ns::ObjectId car;
        f.load([&](ns::Engine& e) {
            auto& d = roadCar(e, kRoad, true);
            d.looptype = c.loop;
            car = d.id();
        });
        f.seconds(17.5f);
        // The tolerance of 0.25 units is about six frames of driving, room for the frames spent on
        // loading and starting.
        EXPECT_TRUE(near(pos(f, car), c.at17s, 0.25f));
    }
}

TEST(DummyAICar, DrivingIntoTheTrainFailsTheLevelAsACrash) {
    TracksideFixture f;
    ns::ObjectId car;
    // 20 units in 4 s is 5 units per second along x, straight through the place where the train
    // will stand.
    f.load([&](ns::Engine& e) { car = roadCar(e, {{-10.f, 0.f, 0.f}, {10.f, 0.f, 0.f}}, false, 4.f).id(); });
    f.driveTo({0.f, 0.f, 0.f}); // the train stands on the road
    f.seconds(1.f);
    EXPECT_EQ(f.ctrl().State, ns::Gamestate::Active) << "a waiting car is no danger";
    f.obj(car).sendMessage("StartMoving");
    // The car's nose is 1.5 units ahead of its centre and the engine reaches 0.5 units from the
    // origin, so they meet with the car near x = -2, after 8 units or 1.6 s, about 80 frames. The
    // limit of 150 frames ends the loop if they never meet.
    for (int i = 0; i < 150 && f.ctrl().State == ns::Gamestate::Active; ++i)
        f.frames(1);
    EXPECT_EQ(f.ctrl().State, ns::Gamestate::LevelFailed);
    EXPECT_EQ(f.ctrl().failTyepe, ns::FailType::Crashed);
    // The state changes at the crash, but the request for the next scene is looked for only after
    // this wait.
    f.seconds(1.2f);
    EXPECT_TRUE(f.requested("LevelFail"));
}

TEST(AICarTrigger, TheEngineReleasesItsCarsAndEveryLaterEntryRestartsThem) {
    TracksideFixture f;
    ns::ObjectId car, hidden, plain, trigger;
    f.load([&](ns::Engine& e) {
        car = roadCar(e, kRoad, false).id();
        auto& second = roadCar(e, {{0.f, 0.f, -20.f}, {0.f, 0.f, -40.f}}, false);
        second.gameObject().setActive(false); // waits out of sight
        hidden = second.id();
        plain = e.createObject("Plain").id(); // no DummyAICar: only switched on
        e.resolve(plain)->setActive(false);
        auto& t = TracksideFixture::zone(e, "Release", {0.f, 0.f, -60.f});
        // The null entry in the middle checks that a gap in the list is skipped and the cars after
        // it are still released.
        t.addComponent<ns::AICarTrigger>().Cars = {e.resolve(car), nullptr, e.resolve(hidden), e.resolve(plain)};
        trigger = t.id();
    });
    f.seconds(1.f);
    EXPECT_TRUE(near(pos(f, car), kRoad[0]));
    EXPECT_FALSE(f.active(hidden));

    f.driveTo({0.f, 0.f, -60.f});
    EXPECT_TRUE(f.active(hidden));
    EXPECT_TRUE(f.active(plain));
    // 5 s at 2 units per second is 10 units: the first car is at its corner and the second halfway
    // down its road, at z -30.
    f.seconds(5.f);
    EXPECT_TRUE(near(pos(f, car), {10.f, 0.f, 20.f}, 0.3f));
    EXPECT_TRUE(near(pos(f, hidden), {0.f, 0.f, -30.f}, 0.3f));

    // Out and in again: both start over from their first waypoints.
    f.driveTo({-100.f, 0.f, 0.f});
    // Only two frames run after this entry, so a restarted car has moved at most 0.08 units from
    // its first waypoint, within the 0.1 allowed below.
    f.driveTo({0.f, 0.f, -60.f}, 1);
    f.frames(1);
    EXPECT_TRUE(near(pos(f, car), kRoad[0], 0.1f));
    EXPECT_TRUE(near(pos(f, hidden), {0.f, 0.f, -20.f}, 0.1f));
}

TEST(AICarTrigger, OnlyTheEngineColliderReleasesTheCars) {
    TracksideFixture f;
    ns::ObjectId car;
    f.load([&](ns::Engine& e) {
        car = roadCar(e, kRoad, false).id();
        TracksideFixture::zone(e, "Release", {0.f, 0.f, -60.f}).addComponent<ns::AICarTrigger>().Cars = {
            e.resolve(car)};
    });
    // Added to the live train after loading. At local z -8 it reaches the trigger at z -60 when
    // the train is at z -52, while the engine box stays clear of it.
    ns::GameObject& coach = f.engine.createObject("Coach1Body", &f.obj(f.train));
    coach.transform().setLocalPosition({0.f, 0.f, -8.f});
    coach.addComponent<ns::BoxCollider>().setSize({1.f, 1.f, 1.f});
    f.driveTo({0.f, 0.f, -52.f}); // the coach in the trigger, the engine 8 m past it
    f.seconds(2.f);
    EXPECT_TRUE(near(pos(f, car), kRoad[0]));
}

TEST(Patrol, PacesTheMiddleOfItsLineTurningThreeUnitsBeforeEachEnd) {
    for (const bool second : {false, true}) { // Patrol1 walks the same way
        SCOPED_TRACE(second ? "Patrol1" : "Patrol");
        TracksideFixture f;
        ns::ObjectId walker;
        f.load([&](ns::Engine& e) {
            auto& a = e.createObject("End1");
            a.transform().setPosition({0.f, 0.f, 30.f});
            auto& b = e.createObject("End2");
            b.transform().setPosition({10.f, 0.f, 30.f});
            auto& w = e.createObject("Walker");
            w.transform().setPosition({0.f, 0.f, 30.f});
            // Both branches fit this reference because Patrol1 derives from Patrol, so the same
            // set-up serves both classes.
            ns::Patrol& p = second ? w.addComponent<ns::Patrol1>() : w.addComponent<ns::Patrol>();
            p.Pos1 = &a;
            p.Pos2 = &b;
            p.Speed = 2.f;
            walker = w.id();
        });
        // Start the wrong way round so that the first sample taken replaces both.
        float lo = 100.f, hi = -100.f;
        int turns = 0;
        float lastX = pos(f, walker).x, lastStep = 0.f;
        for (int i = 0; i < 1500; ++i) { // 30 s
            f.frames(1);
            const ns::Vec3 p = pos(f, walker);
            const float step = p.x - lastX;
            // A negative product means that the direction has changed. The last step is updated
            // only when it is not zero, so a pause at a turn does not hide it: steps of 0.04, 0
            // and -0.04 count as one turn.
            if (step * lastStep < 0.f) ++turns;
            if (step != 0.f) lastStep = step;
            lastX = p.x;
            EXPECT_NEAR(p.z, 30.f, 1e-4f);
            // The way from x 0 to the first turn at 7 takes 3.5 s, or 175 frames. Sampling starts
            // after 300, when the walker no longer shows its start at x 0, which would spoil the
            // lower bound.
            if (i > 300) { // after the first leg
                lo = std::min(lo, p.x);
                hi = std::max(hi, p.x);
            }
            // It looks where it goes.
            if (step != 0.f) {
                EXPECT_NEAR(f.obj(walker).transform().forward().x, step > 0.f ? 1.f : -1.f, 1e-3f);
            }
        }
        EXPECT_NEAR(lo, 3.f, 0.05f);
        EXPECT_NEAR(hi, 7.f, 0.05f);
        // Setting off from x 0, the walker turns after 3.5 s and then every 2 s, about 14 times in
        // 30 s; ten leaves room for short stops.
        EXPECT_GE(turns, 10); // 4 m legs at 2 units per second
    }
}

TEST(Patrol, SplDelaySwitchesTheAnimationHalfASecondInAndZeroKeepsTheScenes) {
    for (const int spl : {0, 1}) {
        SCOPED_TRACE(spl);
        TracksideFixture f;
        ns::ObjectId walker;
        f.load([&](ns::Engine& e) {
            auto& w = e.createObject("Walker");
            w.addComponent<ns::Animator>(nstest::characterAnimator());
            // Neither end of the line is set, so the animation switch has to work without a path
            // to walk.
            auto& p = w.addComponent<ns::Patrol>();
            p.splDelay = spl;
            walker = w.id();
        });
        auto* anim = f.obj(walker).getComponent<ns::Animator>();
        EXPECT_TRUE(anim->isInState("Idle"));
        // Past the half second but well short of a second, so a switch that came much too late
        // would be noticed.
        f.seconds(0.7f);
        // In this animator Walk needs both CurAnim 1 and a fired Transit, so reaching it shows
        // that the walker did both.
        EXPECT_EQ(anim->isInState("Walk"), spl == 1);
        EXPECT_EQ(anim->getInteger("CurAnim"), spl);
    }
}

TEST(Carpatrol, DrivesOnceToThePointAtItsOwnHeightAndStays) {
    TracksideFixture f;
    ns::ObjectId car;
    f.load([&](ns::Engine& e) {
        auto& stop = e.createObject("Stop");
        stop.transform().setPosition({6.f, 5.f, 48.f});
        auto& c = e.createObject("Car");
        // The point is 6 units away in x and 8 in z, so 10 on the ground. It is also 4 units
        // higher, which must count neither for the distance nor for the car's height.
        c.transform().setPosition({0.f, 1.f, 40.f});
        auto& p = c.addComponent<ns::Carpatrol>();
        p.Pos2 = &stop;
        p.Speed = 2.f;
        car = c.id();
    });
    f.seconds(2.5f); // 5 of the 10 units
    // Halfway along the ground line is (3, 44), with the height still 1.
    EXPECT_TRUE(near(pos(f, car), {3.f, 1.f, 44.f}, 0.1f));
    // 7.5 s in total, though the drive takes 5, so the car has had time to move on if it were
    // going to.
    f.seconds(5.f);
    EXPECT_TRUE(near(pos(f, car), {6.f, 1.f, 48.f}));
}

TEST(Civilian, SetsItsAnimationStateWithoutFiringTheSwitch) {
    TracksideFixture f;
    ns::ObjectId person;
    f.load([&](ns::Engine& e) {
        auto& o = e.createObject("Person");
        o.addComponent<ns::Animator>(nstest::characterAnimator());
        o.addComponent<ns::Civilian>().initAnim = 1;
        person = o.id();
    });
    auto& c = *f.obj(person).getComponent<ns::Civilian>();
    // The field is not set in the scene, so the component must have found the animator on its own
    // object. ASSERT is used because the next lines go through that pointer.
    ASSERT_EQ(c.Anim, f.obj(person).getComponent<ns::Animator>());
    EXPECT_EQ(c.Anim->getInteger("CurAnim"), 1);
    EXPECT_FALSE(c.Anim->isTriggerSet("Transit"));
}

TEST(AIUsingMoveTo, FollowsItsTargetAtMostItsSpeed) {
    TracksideFixture f;
    ns::ObjectId mover, target;
    f.load([&](ns::Engine& e) {
        auto& t = e.createObject("Lead");
        t.transform().setPosition({0.f, 0.f, 100.f});
        auto& m = e.createObject("Follower");
        m.transform().setPosition({0.f, 0.f, 40.f});
        auto& a = m.addComponent<ns::AIUsingMoveTo>();
        a.Target = &t;
        a.speed = 20.f;
        mover = m.id();
        target = t.id();
    });
    // The gap is 60 units; at 20 units per second one second brings the follower from z 40 to z
    // 60.
    f.seconds(1.f);
    EXPECT_NEAR(pos(f, mover).z, 60.f, 0.5f);
    // 4 s would allow 80 units but the target is 60 away, so the follower has to stop on it and
    // not run past.
    f.seconds(3.f);
    EXPECT_TRUE(near(pos(f, mover), {0.f, 0.f, 100.f}));
    f.obj(target).transform().setPosition({5.f, 0.f, 100.f}); // it follows where the target is now
    f.seconds(1.f);
    EXPECT_TRUE(near(pos(f, mover), {5.f, 0.f, 100.f}));
}

TEST(DummyLook, KeepsFacingWorldForwardUnderATurningParent) {
    TracksideFixture f;
    ns::ObjectId parent, child;
    f.load([&](ns::Engine& e) {
        auto& p = e.createObject("Turntable");
        auto& c = e.createObject("Sign", &p);
        c.addComponent<ns::DummyLook>();
        parent = p.id();
        child = c.id();
    });
    for (float yaw : {30.f, 135.f, -80.f}) {
        // Turning the parent turns the child with it, so the child has to correct its own
        // direction within the next frame.
        f.obj(parent).transform().setEulerAngles({0.f, yaw, 0.f});
        f.frames(1);
        EXPECT_TRUE(near(f.obj(child).transform().forward(), {0.f, 0.f, 1.f})) << yaw;
    }
}

// Every reference these movers take from the scene may be missing; each then skips its step.
TEST(Traffic, MissingOptionalObjectsNeitherCrashNorStopTheLevel) {
    TracksideFixture f;
    ns::ObjectId emptyPathCar, noPathCar, walker, car, mover, person, trigger;
    f.load([&](ns::Engine& e) {
        auto& empty = roadCar(e, {}, true);
        emptyPathCar = empty.id();
        auto& none = roadCar(e, kRoad, true);
        // Cleared after roadCar() has set it, which gives a car with no group at all, as against
        // the one above whose group is empty.
        none.PathGroup = {};
        noPathCar = none.id();
        auto& w = e.createObject("Walker");
        w.transform().setPosition({1.f, 0.f, 1.f});
        auto& p = w.addComponent<ns::Patrol>();
        p.splDelay = 2; // no animator to switch
        // With one end present and the other not, the walker must not set off for the end it does
        // have.
        p.Pos2 = &e.createObject("OnlyEnd");
        walker = w.id();
        auto& c = e.createObject("Parked");
        c.transform().setPosition({2.f, 0.f, 2.f});
        c.addComponent<ns::Carpatrol>();
        car = c.id();
        auto& m = e.createObject("Mover");
        m.transform().setPosition({3.f, 0.f, 3.f});
        m.addComponent<ns::AIUsingMoveTo>();
        mover = m.id();
        auto& s = e.createObject("Standing");
        s.addComponent<ns::Civilian>();
        person = s.id();
        auto& t = TracksideFixture::zone(e, "Release", {0.f, 0.f, -60.f});
        // Includes both cars without a path, so that releasing them is tried as well as starting
        // them automatically.
        t.addComponent<ns::AICarTrigger>().Cars = {nullptr, e.resolve(emptyPathCar), e.resolve(noPathCar)};
        trigger = t.id();
    });
    f.driveTo({0.f, 0.f, -60.f});
    f.seconds(2.f);
    EXPECT_TRUE(f.engine.log().contains("PathGroup has no waypoints"));
    EXPECT_TRUE(f.engine.log().contains("Pos1 or Pos2 is missing"));
    EXPECT_TRUE(f.engine.log().contains("Pos2 is missing"));
    // Each mover has its own place away from the origin, so a jump to zero caused by a missing
    // reference would show.
    EXPECT_TRUE(near(pos(f, walker), {1.f, 0.f, 1.f}));
    EXPECT_TRUE(near(pos(f, car), {2.f, 0.f, 2.f}));
    EXPECT_TRUE(near(pos(f, mover), {3.f, 0.f, 3.f}));
    EXPECT_EQ(f.obj(person).getComponent<ns::Civilian>()->Anim, nullptr);
    // None of the gaps may end the level, even after the engine has released the pathless cars.
    EXPECT_EQ(f.ctrl().State, ns::Gamestate::Active);
}
