/*
 * Checks how a platform stop is recognised and counted, and how the triggers around a station act
 * on the player's train. Tests teleport the train into front and back trigger boxes, which raise
 * flags on a ParkingSpot; with the front flag up and the speed below ten, the spot reports to the
 * controller, which counts the stop, completes the level or fails it. Speed is set before the
 * train is moved, because the spot judges it as soon as the engine is inside. Further tests cover
 * the train-side route to the same flags, the camera lock, the arrival caption and the log entries
 * for unset links.
 */
#include "TracksideFixture.h"

#include "trackside/ApprochingDesti.h"
#include "trackside/CollisionManager.h"
#include "trackside/ParkTriggers.h"
#include "trackside/ParkingSpot.h"
#include "trackside/StationTrigger.h"

namespace {

using ns::Gamestate;
using ns::ParkType;
using nstest::TracksideFixture;

// A spot at x = 0 with its front trigger there and its back trigger 6 m behind, and its platform crowd.
struct SpotScene {
    ns::ObjectId spot, chars, front, back;

    // wrongStation and x are copied into the returned function, but the ids are written through
    // `this`, so the scene struct must outlive load().
    std::function<void(ns::Engine&)> builder(bool wrongStation = false, float x = 0.f) {
        return [this, wrongStation, x](ns::Engine& e) {
            auto& crowd = e.createObject("Chars");
            auto& s = e.createObject("ParkingSpot");
            s.transform().setPosition({x, 0.f, 0.f});
            auto& p = s.addComponent<ns::ParkingSpot>();
            p.isWrongStation = wrongStation;
            // The crowd is a separate object, not a child of the spot, so that hiding one can be
            // told from hiding the other.
            p.Chars = &crowd;
            auto& f = TracksideFixture::zone(e, "FrontTrigger", {x, 0.f, 0.f}, &s);
            auto& ft = f.addComponent<ns::ParkTriggers>();
            ft.Type = ParkType::Front;
            ft.Spot = &p;
            // With boxes two units long the front covers x-1 to x+1 and the back x-7 to x-5. The
            // one-unit engine box cannot touch both at once, so each flag can be tested by itself.
            auto& b = TracksideFixture::zone(e, "BackTrigger", {x - 6.f, 0.f, 0.f}, &s);
            auto& bt = b.addComponent<ns::ParkTriggers>();
            bt.Type = ParkType::Back;
            bt.Spot = &p;
            spot = s.id();
            chars = crowd.id();
            front = f.id();
            back = b.id();
        };
    }
    // Resolves the id on each call and throws if the spot is gone. It also works on a spot that
    // has been switched off.
    ns::ParkingSpot& of(TracksideFixture& f) { return *f.obj(spot).getComponent<ns::ParkingSpot>(); }
};

TEST(ParkingSpot, StopRegistersOnceBelowSpeedTenAndNotAtTen) {
    struct Case {
        float speed;
        bool stops;
    };
    // The pair 9.99 and 10 pins the limit as strictly below ten.
    for (const Case k : {Case{9.99f, true}, Case{0.f, true}, Case{10.f, false}, Case{25.f, false}}) {
        TracksideFixture f;
        SpotScene s;
        f.load(s.builder());
        // With the fixture's single stop the first arrival would complete the level; three keep it
        // running so that the counter can be watched.
        f.ctrl().TotalStations = 3;
        f.setSpeed(k.speed);
        f.driveTo({0.f, 0.f, 0.f});
        // The train stands still inside the trigger for ten more frames; a stop registered anew
        // each frame would push the counter past one.
        f.frames(10);
        auto& c = f.ctrl();
        EXPECT_EQ(c.StationsReached, k.stops ? 1 : 0) << k.speed;
        EXPECT_EQ(c.inAction, k.stops) << k.speed;
        EXPECT_EQ(f.active(s.spot), !k.stops) << k.speed;
        EXPECT_EQ(f.active(s.chars), !k.stops) << k.speed;
        EXPECT_TRUE(f.engine.log().contains("engine collided"));
        if (!k.stops) {
            // The train was too fast to stop but is still inside, so the flag has to stay up for
            // the slower speed below to count.
            EXPECT_TRUE(s.of(f).FrontActive);
            // Slowing down while still inside registers the stop then.
            f.setSpeed(9.f);
            f.frames(2);
            EXPECT_EQ(c.StationsReached, 1) << k.speed;
        }
        EXPECT_FALSE(f.requested("LevelFail"));
    }
}

TEST(ParkingSpot, OvershootClearsTheFlagAndBackTriggerAloneNeverStops) {
    TracksideFixture f;
    SpotScene s;
    f.load(s.builder());
    f.ctrl().TotalStations = 3;
    f.setSpeed(30.f);
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_TRUE(s.of(f).FrontActive);
    // A teleport does not touch what lies between its ends, so this is a plain exit from the front
    // trigger. The speed drops only afterwards, which shows that a flag left up would have counted
    // a stop 20 units too far.
    f.driveTo({20.f, 0.f, 0.f});
    EXPECT_FALSE(s.of(f).FrontActive);
    f.setSpeed(0.f);
    f.frames(5);
    EXPECT_EQ(f.ctrl().StationsReached, 0);

    // At rest inside the back trigger only.
    f.driveTo({-6.f, 0.f, 0.f});
    EXPECT_TRUE(s.of(f).BackActive);
    EXPECT_FALSE(s.of(f).FrontActive);
    f.frames(5);
    EXPECT_EQ(f.ctrl().StationsReached, 0);
    EXPECT_TRUE(f.active(s.spot));
    f.driveTo({-100.f, 0.f, 0.f});
    EXPECT_FALSE(s.of(f).BackActive);
}

TEST(ParkingSpot, OnlyTheEngineColliderSetsTheFlags) {
    TracksideFixture f;
    SpotScene s;
    f.load(s.builder());
    // The engine is recognised by its object name, so renaming it turns the same collider into a
    // stranger for the triggers.
    f.obj(f.engineCollider).setName("Cab");
    f.setSpeed(0.f);
    f.driveTo({0.f, 0.f, 0.f});
    f.frames(3);
    EXPECT_FALSE(s.of(f).FrontActive);
    EXPECT_EQ(f.ctrl().StationsReached, 0);
}

TEST(ParkingSpot, FinalStopCompletesTheLevel) {
    TracksideFixture f;
    SpotScene s;
    f.load(s.builder());
    // TotalStations is left as the fixture sets it up, one stop, so this arrival is also the last.
    f.setSpeed(0.f);
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_EQ(f.ctrl().StationsReached, 1);
    EXPECT_EQ(f.ctrl().State, Gamestate::LevelCompleted);
}

TEST(ParkingSpot, WrongStationFailsEvenDuringAStopButNotAfterAFail) {
    {
        TracksideFixture f;
        SpotScene s;
        f.load(s.builder(true));
        f.ctrl().TotalStations = 3;
        f.ctrl().inAction = true; // another stop still running
        f.setSpeed(5.f);
        f.moveTrain({0.f, 0.f, 0.f});
        f.frames(1);
        EXPECT_TRUE(f.requested("LevelFail"));
        // Read through the static levelResult(), which needs no controller object to be alive.
        EXPECT_EQ(ns::TrainController::levelResult().failTyepe, ns::FailType::WrongStation);
    }
    {
        TracksideFixture f;
        SpotScene s;
        f.load(s.builder(true));
        // Set directly, so no scene request is made on the way; any request found below would have
        // come from the spot.
        f.ctrl().State = Gamestate::LevelFailed;
        f.setSpeed(0.f);
        f.driveTo({0.f, 0.f, 0.f}, 5);
        EXPECT_FALSE(f.requested("LevelFail"));
        EXPECT_EQ(f.ctrl().StationsReached, 0);
        // After a fail the arrival is ignored altogether. Contrast the arrival during a running
        // action, which is not counted but does hide the crowd.
        EXPECT_TRUE(f.active(s.chars));
    }
}

TEST(ParkingSpot, PausedAndCompletedDoNotBlockButAFailDoes) {
    struct Case {
        Gamestate state;
        int reached;
    };
    for (const Case k :
         {Case{Gamestate::Paused, 1}, Case{Gamestate::LevelCompleted, 1}, Case{Gamestate::LevelFailed, 0}}) {
        TracksideFixture f;
        SpotScene s;
        f.load(s.builder());
        f.ctrl().TotalStations = 3;
        // The state is forced after loading and before the train moves, so the spot meets it on
        // arrival. Only LevelFailed is expected to keep the counter at 0.
        f.ctrl().State = k.state;
        f.setSpeed(0.f);
        f.driveTo({0.f, 0.f, 0.f});
        EXPECT_EQ(f.ctrl().StationsReached, k.reached) << static_cast<int>(k.state);
    }
}

TEST(ParkingSpot, ArrivalDuringAnActionChangesNoCountersButHidesTheCrowd) {
    TracksideFixture f;
    SpotScene s;
    f.load(s.builder());
    auto& c = f.ctrl();
    c.TotalStations = 3;
    // Stands for a stop still in progress, which makes the controller refuse a new one.
    c.inAction = true;
    f.setSpeed(0.f);
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_EQ(c.StationsReached, 0);
    EXPECT_FALSE(f.active(s.chars));
    EXPECT_TRUE(f.active(s.spot)); // the controller did not take it, so it keeps testing
}

TEST(CollisionManager, TrainSideTriggerDrivesTheSpotFlags) {
    TracksideFixture f;
    ns::ObjectId spot;
    f.load([&](ns::Engine& e) {
        auto& s = e.createObject("ParkingSpot");
        // No ParkTriggers are added to the zones below; the component on the engine has to find
        // the spot from the trigger it touches and tell front from back by the trigger's name.
        s.addComponent<ns::ParkingSpot>();
        TracksideFixture::zone(e, "FrontTrigger", {0.f, 0.f, 0.f}, &s);
        TracksideFixture::zone(e, "BackTrigger", {-6.f, 0.f, 0.f}, &s);
        TracksideFixture::zone(e, "OtherTrigger", {-12.f, 0.f, 0.f}, &s);
        spot = s.id();
    });
    // Added to the live scene after load, because the fixture's train does not carry this
    // component.
    f.obj(f.engineCollider).addComponent<ns::CollisionManager>();
    f.obj(f.engineCollider).setName("Cab"); // the spot side must not react: only the train side works here
    auto& p = *f.obj(spot).getComponent<ns::ParkingSpot>();
    f.setSpeed(30.f); // passing through: no stop switches the spot off
    f.driveTo({-12.f, 0.f, 0.f});
    // The third zone belongs to the same spot but has neither name, so entering it must raise no
    // flag.
    EXPECT_FALSE(p.FrontActive || p.BackActive);
    f.driveTo({-6.f, 0.f, 0.f});
    EXPECT_TRUE(p.BackActive);
    EXPECT_FALSE(p.FrontActive);
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_FALSE(p.BackActive);
    EXPECT_TRUE(p.FrontActive);
    f.driveTo({10.f, 0.f, 0.f});
    EXPECT_FALSE(p.FrontActive);
}

TEST(StationTrigger, LocksTheCameraWhileTheEngineIsInside) {
    TracksideFixture f;
    f.load([](ns::Engine& e) {
        TracksideFixture::zone(e, "Station", {0.f, 0.f, 0.f}).addComponent<ns::StationTrigger>();
    });
    auto& c = f.ctrl();
    // If the view were DriveView from the start, the check after entry would pass without the
    // trigger doing anything, so the test stops here in that case.
    ASSERT_NE(c.CurCamView, ns::CamView::DriveView);
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_EQ(c.CurCamView, ns::CamView::DriveView);
    EXPECT_FALSE(f.active(f.camButton));
    f.driveTo({10.f, 0.f, 0.f});
    // Leaving gives the button back but does not restore the earlier view.
    EXPECT_TRUE(f.active(f.camButton));
    EXPECT_EQ(c.CurCamView, ns::CamView::DriveView);
}

TEST(ApprochingDesti, CaptionShowsForSevenTenthsOfASecondOnEveryEntry) {
    TracksideFixture f;
    ns::ObjectId caption;
    f.load([&](ns::Engine& e) {
        auto& cap = e.createObject("Reaching");
        // Distinct values in every channel show that showing and hiding touch only the alpha, and
        // 0.9 shows that loading hides the caption and entry sets a full 1.
        cap.addComponent<ns::Text>().color = ns::Color(0.2f, 0.4f, 0.6f, 0.9f);
        auto& z = TracksideFixture::zone(e, "Approach", {0.f, 0.f, 0.f});
        z.addComponent<ns::ApprochingDesti>().reaching = &cap;
        caption = cap.id();
    });
    const ns::Color hidden(0.2f, 0.4f, 0.6f, 0.f);
    EXPECT_EQ(f.text(caption).color, hidden);
    for (int entry = 0; entry < 2; ++entry) {
        f.driveTo({0.f, 0.f, 0.f}, 1);
        EXPECT_EQ(f.text(caption).color, ns::Color(0.2f, 0.4f, 0.6f, 1.f)) << entry;
        // The entry frame plus 30 frames make 0.62 s, still inside the 0.7 s; the six frames after
        // that bring it to 0.74 s, just past the end.
        f.seconds(0.6f);
        EXPECT_EQ(f.text(caption).color.a, 1.f) << entry;
        f.seconds(0.12f);
        EXPECT_EQ(f.text(caption).color, hidden) << entry;
        // Leaves the zone so that the next pass is a fresh entry.
        f.driveTo({-20.f, 0.f, 0.f});
    }
    EXPECT_TRUE(f.engine.log().contains("near to destination"));
}

} // namespace

namespace {

TEST(TracksideData, MissingSpotOrWaypointsAreNamedInTheLog) {
    nstest::TracksideFixture f;
    f.load([](ns::Engine& e) {
        nstest::TracksideFixture::zone(e, "LoneFront", {0.f, 0.f, 0.f}).addComponent<ns::ParkTriggers>();
        // One passenger without either path gives two entries, one for each field, and both carry
        // the object's name so that the scene can be corrected.
        e.createObject("Stray").addComponent<ns::Passenger>();
    });
    EXPECT_TRUE(f.engine.log().contains("ParkTriggers on \"LoneFront\" has no Spot"));
    EXPECT_TRUE(f.engine.log().contains("Passenger \"Stray\": PathGroup has no waypoints"));
    EXPECT_TRUE(f.engine.log().contains("Passenger \"Stray\": outPathGroup has no waypoints"));
    // The lone trigger does nothing when the engine passes; nothing breaks.
    f.setSpeed(0.f);
    // Entering at speed 0 would count as a stop at a linked spot, so a counter of 0 shows that the
    // lone trigger passes nothing on.
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_EQ(f.ctrl().StationsReached, 0);
}

} // namespace
