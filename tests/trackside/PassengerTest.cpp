/*
 * Sends the train's messages for boarding, alighting, resetting and the doors, steps time on, and
 * checks where the passenger stands, whether its model shows and which animator state plays. The
 * first group broadcasts to the train directly; the last goes through the controller's door button
 * and DropThem, which must lead to the same results. Positions and visibility are partly checked
 * straight after a message, while animator states are read after one more frame, as the animator
 * needs an update to change state.
 */
#include "TracksideFixture.h"

namespace {

using nstest::near;
using nstest::TracksideFixture;

// The object must have an Animator: the result is dereferenced without a check.
ns::Animator& animOf(TracksideFixture& f, ns::ObjectId id) {
    return *f.obj(id).getComponent<ns::Animator>();
}

// Relative to the parent, so the same waypoint values hold wherever the train stands.
ns::Vec3 local(TracksideFixture& f, ns::ObjectId id) {
    return f.obj(id).transform().localPosition();
}

TEST(Passenger, WakesWithItsStartingPlaceAndWaypointsInChildOrder) {
    TracksideFixture f;
    f.load();
    auto& p = *f.obj(f.passenger).getComponent<ns::Passenger>();
    EXPECT_TRUE(near(p.initPosition, f.passengerStart));
    EXPECT_TRUE(near(p.initRotaion, {0.f, 90.f, 0.f}));
    // The sizes are asserted first because the lines below index both lists.
    ASSERT_EQ(p.Path.size(), 2u);
    ASSERT_EQ(p.stepOutPath.size(), 2u);
    EXPECT_EQ(f.obj(p.Path[0]).name(), "In0");
    EXPECT_EQ(f.obj(p.Path[1]).name(), "In1");
    EXPECT_EQ(f.obj(p.stepOutPath[1]).name(), "Out1");
    // The animator is the one on the model, which is an object apart from the passenger itself.
    EXPECT_EQ(p.Anim, &animOf(f, f.model));
    EXPECT_TRUE(f.active(f.model));
}

// Times add up from the broadcast: at 0.5 s the passenger still waits, at 1.8 s the door cannot be
// closed yet, at 2.1 s the button is offered, and at 14.7 s the walk is over and the model hidden.
TEST(Passenger, BoardingWalksInHidesTheModelAndOffersTheCloseButtonAfterTwoSeconds) {
    TracksideFixture f;
    f.load();
    f.ctrl().TotalStations = 3;
    auto& c = f.ctrl();
    f.obj(f.train).broadcastMessage(ns::Name("StepIn"));
    f.frames(1);
    EXPECT_EQ(animOf(f, f.model).getInteger("CurAnim"), 1);
    EXPECT_EQ(animOf(f, f.model).currentStateName(), "Walk");
    f.seconds(0.5f);
    EXPECT_TRUE(near(local(f, f.passenger), f.passengerStart)); // still in its 0.6 s delay
    f.seconds(1.3f);
    EXPECT_FALSE(c.DoorCanbeClosed);
    f.seconds(0.3f);
    EXPECT_TRUE(c.DoorCanbeClosed);
    EXPECT_TRUE(f.active(f.doorButton));
    EXPECT_EQ(f.obj(f.doorButton).getComponent<ns::Image>()->sprite, "door_close");
    EXPECT_TRUE(f.active(f.model));
    f.seconds(12.6f);
    EXPECT_FALSE(f.active(f.model));
    // A wider tolerance than at the start, since this position is reached by moving over many
    // frames.
    EXPECT_TRUE(near(local(f, f.passenger), f.inPath.back(), 1e-2f));
}

TEST(Passenger, BoardingWalkRidesWithTheTrain) {
    TracksideFixture f;
    f.load();
    f.obj(f.train).broadcastMessage(ns::Name("StepIn"));
    f.seconds(3.f);
    f.moveTrain({-50.f, 0.f, 0.f}); // the train moves on while the passenger is still walking
    // With the 3 s before the move this makes 15 s, past the end of the walk.
    f.seconds(12.f);
    EXPECT_TRUE(near(local(f, f.passenger), f.inPath.back(), 1e-2f));
    // The local end point is unchanged, so in the world it lies 50 further along -X, where the
    // train has gone.
    EXPECT_TRUE(near(f.obj(f.passenger).transform().position(), ns::Vec3{-50.f, 0.f, 0.f} + f.inPath.back(), 0.05f));
}

TEST(Passenger, AlightingStartsAtTheFirstWaypointAfterItsDelay) {
    TracksideFixture f;
    f.load();
    f.obj(f.model).setActive(false); // boarded earlier
    // Set before the message, so that the 2 s count for this walk.
    f.obj(f.passenger).getComponent<ns::Passenger>()->StepoutDelay = 2.f;
    f.obj(f.train).broadcastMessage(ns::Name("StepOut"));
    EXPECT_TRUE(f.active(f.model));
    EXPECT_TRUE(near(local(f, f.passenger), f.outPath.front()));
    f.frames(1);
    EXPECT_EQ(animOf(f, f.model).currentStateName(), "Walk");
    f.seconds(1.9f);
    EXPECT_TRUE(near(local(f, f.passenger), f.outPath.front()));
    // 1.9 + 11.9 = 13.8 s, just before the end; the next 0.3 s bring it to 14.1 s, past the 2 s
    // delay and a walk of about 12 s.
    f.seconds(11.9f);
    EXPECT_TRUE(f.active(f.model));
    f.seconds(0.3f);
    EXPECT_FALSE(f.active(f.model));
    EXPECT_TRUE(near(local(f, f.passenger), f.outPath.back(), 1e-2f));
}

TEST(Passenger, RepositionPutsItBackStandingAndVisibleAndEndsAWalk) {
    TracksideFixture f;
    f.load();
    f.obj(f.train).broadcastMessage(ns::Name("StepIn"));
    f.seconds(5.f);
    // Makes sure the passenger has really left its place, or the check after Reposition would pass
    // without any reset.
    ASSERT_FALSE(near(local(f, f.passenger), f.passengerStart));
    f.obj(f.train).broadcastMessage(ns::Name("Reposition"));
    f.frames(1);
    EXPECT_TRUE(near(local(f, f.passenger), f.passengerStart));
    EXPECT_TRUE(near(f.obj(f.passenger).transform().localEulerAngles(), {0.f, 90.f, 0.f}, 1e-2f));
    EXPECT_EQ(animOf(f, f.model).getInteger("CurAnim"), 0);
    EXPECT_EQ(animOf(f, f.model).currentStateName(), "Idle");
    // 5 + 12 = 17 s after StepIn, longer than a whole boarding takes: a walk still running would
    // by now have moved the passenger and hidden the model.
    f.seconds(12.f);
    EXPECT_TRUE(near(local(f, f.passenger), f.passengerStart));
    EXPECT_TRUE(f.active(f.model));
}

TEST(Passenger, ATrainMadeAfterTheOpeningSecondStartsHidden) {
    TracksideFixture f;
    f.load();
    // Goes just past the opening second, so that GameStarted is true when the copy is made.
    f.seconds(1.1f);
    ASSERT_TRUE(f.ctrl().GameStarted);
    ns::GameObject& copy = f.engine.instantiate(f.obj(f.train));
    auto* p = copy.getComponentInChildren<ns::Passenger>();
    ASSERT_NE(p, nullptr);
    ns::GameObject& copyModel = f.obj(p->Child);
    // The copy's Child must name the copy's own model; if it still named the source's, hiding it
    // would make the first train's passenger vanish.
    EXPECT_NE(copyModel.id(), f.model);
    EXPECT_FALSE(copyModel.activeSelf());
    EXPECT_TRUE(f.active(f.model));
}

TEST(Door, OpenAndCloseFireTheAnimatorTriggers) {
    TracksideFixture f;
    f.load();
    auto& anim = animOf(f, f.door);
    f.obj(f.train).broadcastMessage(ns::Name("OpenDoor"));
    EXPECT_TRUE(f.engine.log().contains("Open"));
    // The message just fires the trigger; the animator changes state on the next update.
    f.frames(1);
    EXPECT_EQ(anim.currentStateName(), "Opened");
    f.obj(f.train).broadcastMessage(ns::Name("CloseDoor"));
    f.frames(1);
    EXPECT_EQ(anim.currentStateName(), "Closed");
}

} // namespace

namespace {

using nstest::TracksideFixture;

// The same DoorButtonAction opens or closes depending on the state of the doors. Between the two
// the button is hidden, until the doors may be closed about 2 s later.
TEST(TrainDoors, DoorButtonOpensBoardsThenClosesThroughTheTrain) {
    TracksideFixture f;
    f.load();
    auto& c = f.ctrl();
    c.TotalStations = 3;
    auto& door = *f.obj(f.door).getComponent<ns::Animator>();
    auto& model = *f.obj(f.model).getComponent<ns::Animator>();
    c.DoorButtonAction(); // doors closed: "OpenAllDoors"
    f.frames(1);
    EXPECT_EQ(door.currentStateName(), "Opened");
    EXPECT_EQ(model.currentStateName(), "Walk");
    EXPECT_FALSE(f.active(f.doorButton));
    f.seconds(2.1f);
    ASSERT_TRUE(c.DoorCanbeClosed);
    ASSERT_TRUE(f.active(f.doorButton));
    c.DoorButtonAction(); // "CloseAllDoors"
    f.frames(1);
    EXPECT_EQ(door.currentStateName(), "Closed");
    EXPECT_FALSE(c.DoorCanbeClosed);
    // Closing does not wait for the walk, which ends inside the train.
    EXPECT_TRUE(f.active(f.model));
    // 2.1 + 13 = 15.1 s since boarding began, by which time the walk has ended.
    f.seconds(13.f);
    EXPECT_FALSE(f.active(f.model));
}

TEST(TrainDoors, DropThemOpensTheDoorsAndWalksThePassengersOut) {
    TracksideFixture f;
    f.load();
    // Hidden as after a boarding, so that DropThem has to show it again.
    f.obj(f.model).setActive(false);
    f.scon().DropThem();
    EXPECT_TRUE(f.engine.log().contains("dROPPING"));
    EXPECT_TRUE(f.active(f.model));
    // Checked without a frame in between: DropThem itself puts the passenger on the first waypoint
    // out.
    EXPECT_TRUE(nstest::near(f.obj(f.passenger).transform().localPosition(), f.outPath.front()));
    f.frames(1);
    EXPECT_EQ(f.obj(f.door).getComponent<ns::Animator>()->currentStateName(), "Opened");
}

} // namespace
