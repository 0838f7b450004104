/*
 * Drives the train controller through whole levels in a test engine: set-up, throttle and brake,
 * station stops, completion, failure, pause, prompts, camera views and restarts. The fixture loads
 * a scene, advances game time in frames and records the messages the trains and wheels receive;
 * take hands over those recorded so far and empties the list, so tests call it first to drop
 * earlier traffic. Level ends are checked through the static levelResult, because the controller
 * goes away with its scene. Many tests set TotalStations themselves, since that decides whether an
 * arrival is an ordinary stop or the final one.
 */
#include "LevelFixture.h"

#include "level/SavePoint.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"

namespace {

using ns::CamView;
using ns::Gamestate;
using nstest::LevelFixture;
using nstest::Messages;

// StationArrived takes a component and switches off the object it sits on, so an empty component
// is enough to stand for a parking spot.
class Spot : public ns::Component {
    NS_COMPONENT(Spot)
};

// Each call makes a new object, because an arrival leaves the spot it was given inactive.
ns::Component& makeSpot(LevelFixture& f) {
    return f.engine.createObject("ParkingSpot").addComponent<Spot>();
}

// The stars follow from whole-number division, xp / (maxXP / 3), capped at 3. With maxXP 1000 a
// star costs 333, so 999 gives 3 and 998 gives 2. With maxXP 2 or 0 the cost would be 0, and the
// result is 0 stars whatever the XP.
TEST(TrainController, StarRuleTable) {
    struct Case {
        int maxXP, xp, stars;
    };
    for (const Case c : {Case{900, 0, 0}, Case{900, 299, 0}, Case{900, 300, 1}, Case{900, 599, 1}, Case{900, 600, 2},
                         Case{900, 899, 2}, Case{900, 900, 3}, Case{900, 1200, 3}, Case{2, 100, 0}, Case{1000, 999, 3},
                         Case{1000, 998, 2}, Case{0, 50, 0}})
        EXPECT_EQ(ns::TrainController::starsFor(c.maxXP, c.xp), c.stars) << c.maxXP << " / " << c.xp;
}

// Everything after "Level" must be a number: an empty rest, a letter or trailing text as in
// "Level3b" gives -1. Level 0 is a real level, the tutorial, so 0 cannot serve as the failure
// value.
TEST(TrainController, LevelNumberComesFromTheSceneName) {
    EXPECT_EQ(ns::TrainController::levelNumberOf("Level0"), 0);
    EXPECT_EQ(ns::TrainController::levelNumberOf("Level12"), 12);
    EXPECT_EQ(ns::TrainController::levelNumberOf("Level"), -1);
    EXPECT_EQ(ns::TrainController::levelNumberOf("LevelX"), -1);
    EXPECT_EQ(ns::TrainController::levelNumberOf("Level3b"), -1);
}

TEST(TrainController, TutorialSetUpDrivesTrainOneForThreeHundredSeconds) {
    LevelFixture f(true, 2);
    f.prefs().setInt("SelTrain", 2); // ignored without "IsgameStarted"
    f.load("Level0");
    auto& c = f.ctrl();
    EXPECT_EQ(c.CurLevel, 0);
    EXPECT_EQ(c.TotalTime, 300);
    EXPECT_EQ(c.TotalStations, 1);
    EXPECT_EQ(c.SelTrain, 1);
    EXPECT_EQ(c.TrainOnTrack->id(), f.trains[0]);
    EXPECT_TRUE(f.shown(f.trains[0]));
    EXPECT_FALSE(f.shown(f.trains[1]));
    EXPECT_EQ(c.CurCamView, CamView::FreeOrbit);
    EXPECT_EQ(c.State, Gamestate::Active);
    EXPECT_FALSE(f.shown(f.uiControls));
    EXPECT_FALSE(f.shown(f.light));
    EXPECT_EQ(c.LightObj->id(), f.light);
    EXPECT_EQ(c.Scon, f.obj(f.trains[0]).getComponent<ns::TrainSelfControll>());
}

// Trains are numbered from 1 but f.trains is indexed from 0, so train 2 is f.trains[1]. The backup
// must be a separate, inactive object, because a restart from a save point needs an unused train
// to copy.
TEST(TrainController, StoredTrainIsChosenAndBackedUpInactive) {
    LevelFixture f(false, 2);
    f.load("Level2");
    auto& c = f.ctrl();
    EXPECT_EQ(c.CurLevel, 2);
    EXPECT_EQ(c.TotalTime, 122);
    EXPECT_EQ(c.TotalStations, 3);
    // The countdown starts from the level's TotalTime.
    EXPECT_FLOAT_EQ(c.getComponent<ns::Timer>()->timeLeft, 122.f);
    EXPECT_EQ(c.TrainOnTrack->id(), f.trains[1]);
    EXPECT_TRUE(f.shown(f.trains[1]));
    EXPECT_FALSE(f.shown(f.trains[0]));
    ns::GameObject& backup = f.obj(c.BackUpTrain);
    EXPECT_NE(backup.id(), f.trains[1]);
    EXPECT_FALSE(backup.activeInHierarchy());
    EXPECT_EQ(backup.name(), "Train2");
}

TEST(TrainController, StartTestAfterOneSecondAndFirstThrottleUnfreezesOnce) {
    LevelFixture f(true);
    f.load("Level0");
    f.frames(0.9f);
    EXPECT_FALSE(f.ctrl().GameStarted);
    f.frames(0.2f);
    EXPECT_TRUE(f.ctrl().GameStarted);
    EXPECT_EQ(f.ctrl().curSpeedLimit, 50);

    // Drops the messages of the set-up, so the next take holds only what the throttle caused.
    f.take();
    f.setThrottle(0.6f);
    f.frames(0.1f);
    EXPECT_FLOAT_EQ(f.ctrl().Accel, 0.6f);
    EXPECT_FALSE(f.ctrl().Trainfreezed);
    EXPECT_EQ(f.take(), (Messages{"Train1:unFreezTrain", "Wheel1:unFreezTrain"}));
    // Letting go and pushing again must not send the unfreeze a second time, since only the first
    // throttle of the level does that.
    f.setThrottle(0.f);
    f.frames(0.1f);
    f.setThrottle(0.4f);
    f.frames(0.1f);
    EXPECT_TRUE(f.take().empty());
}

// HaltBreak zeroes Accel and sets Breaking, which then lasts through frames without new throttle
// input. A push to 0.3 releases it although the throttle was at 0.5 before, so the old value need
// not be reached again.
TEST(TrainController, BrakeHoldsUntilTheThrottleRisesAgain) {
    LevelFixture f(true);
    f.load("Level0");
    f.setThrottle(0.5f);
    f.frames(0.1f);
    f.ctrl().HaltBreak();
    EXPECT_TRUE(f.ctrl().Breaking);
    EXPECT_FLOAT_EQ(f.ctrl().Accel, 0.f);
    f.frames(0.5f);
    EXPECT_TRUE(f.ctrl().Breaking);
    f.setThrottle(0.3f);
    f.frames(0.1f);
    EXPECT_FALSE(f.ctrl().Breaking);
}

TEST(TrainController, XPNeverGoesBelowZeroAndTheTextsFollow) {
    LevelFixture f;
    f.load("Level1");
    f.engine.frame(f.dt);
    auto& c = f.ctrl();
    c.updateXP(40);
    // 40 - 100 stops at 0 and the shortfall is forgotten, so the next 250 shows as 250 and not
    // 190.
    c.updateXP(-100);
    EXPECT_EQ(c.TotalXP, 0);
    c.updateXP(250);
    EXPECT_EQ(f.obj(c.XPText).getComponent<ns::Text>()->text, "250");
    c.updateSpeedLimit(80);
    EXPECT_EQ(c.curSpeedLimit, 80);
    EXPECT_EQ(f.obj(c.SpeedLimitText).getComponent<ns::Text>()->text, "80");
}

TEST(TrainController, SpeedDisplaySnapsToTopSpeedAndTurnsRedAboveTheLimit) {
    struct Case {
        float cur, max;
        int shown;
    };
    // Speeds are cut to whole numbers, but within 2 of the top speed the display jumps to it: with
    // a top of 50, 47.9 shows 47 while 48 shows 50. Speeds above the top, such as 60, are capped
    // at it.
    for (const Case c : {Case{47.9f, 50.f, 47}, Case{48.f, 50.f, 50}, Case{0.4f, 50.f, 0}, Case{60.f, 50.f, 50}})
        EXPECT_EQ(ns::TrainController::displaySpeed(c.cur, c.max), c.shown) << c.cur;
}

// A pick-up stop from arrival to the controls coming back, with the messages the train sees.
TEST(TrainController, PickupStopFreezesCountsAndRunsTheDoorSequence) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    // A throttle held at 0.7 makes the arrival prove that it resets Accel and does not just find
    // it at 0.
    f.setThrottle(0.7f);
    f.frames(2.f);
    f.take();

    ns::Component& spot = makeSpot(f);
    c.StationArrived(spot);
    EXPECT_FLOAT_EQ(c.Accel, 0.f);
    EXPECT_TRUE(c.Breaking);
    EXPECT_EQ(c.StationsReached, 1);
    EXPECT_TRUE(c.inAction);
    EXPECT_FALSE(spot.gameObject().activeSelf());
    EXPECT_EQ(c.State, Gamestate::Active);
    // The freeze reaches the train and its wheel before the train is told which stop action to
    // run.
    EXPECT_EQ(f.take(), (Messages{"Train1:FreezTrain", "Wheel1:FreezTrain", "Train1:PickupAction"}));

    // A second report during the stop changes nothing.
    c.StationArrived(makeSpot(f));
    // The first stop is still in progress (inAction). Once a stop has ended, the next arrival
    // counts again, as the save point test shows.
    EXPECT_EQ(c.StationsReached, 1);
    EXPECT_TRUE(f.take().empty());

    // The shot ends: the door button comes with its open picture; opening hides it.
    f.setThrottle(0.f);
    c.ShowDoorButton();
    EXPECT_TRUE(f.shown(f.doorButton));
    EXPECT_EQ(f.obj(f.doorButton).getComponent<ns::Image>()->sprite, "door_open");
    // One button serves both steps: while DoorCanbeClosed is false it opens the doors, once true
    // it closes them and ends the stop.
    c.DoorButtonAction();
    EXPECT_EQ(f.take(), (Messages{"Train1:OpenAllDoors"}));
    EXPECT_FALSE(f.shown(f.doorButton));

    // A boarding passenger turns it into the close button.
    c.DoorCanbeClosed = true;
    c.ShowDoorButton();
    EXPECT_EQ(f.obj(f.doorButton).getComponent<ns::Image>()->sprite, "door_close");
    c.DoorButtonAction();
    // The train is unfrozen as soon as the doors close, but the stop itself ends a second later.
    EXPECT_EQ(f.take(), (Messages{"Train1:CloseAllDoors", "Train1:unFreezTrain", "Wheel1:unFreezTrain"}));
    // Cleared so that the next stop begins with opening again.
    EXPECT_FALSE(c.DoorCanbeClosed);

    // 0.9 s is just short of the one-second delay; the further 0.2 s passes it.
    f.frames(0.9f);
    EXPECT_TRUE(c.inAction);
    EXPECT_TRUE(f.take().empty());
    f.frames(0.2f);
    EXPECT_FALSE(c.inAction);
    EXPECT_EQ(f.take(), (Messages{"Train1:SetCam", "Train1:FinishAction"}));
    EXPECT_TRUE(f.shown(f.uiControls));
    EXPECT_TRUE(f.shown(f.hud));
    EXPECT_TRUE(f.shown(f.msg));
    EXPECT_EQ(f.obj(f.msg).getComponent<ns::Text>()->text, "More Passengers are waiting");

    // The start watch marks the train started on the first throttle.
    EXPECT_FALSE(c.TrainStarted);
    // The throttle was set back to 0 before the door steps, so the prompt can stay up; a throttle
    // still held would mark the train as started at once.
    c.ShowHelp();
    f.frames(0.5f);
    EXPECT_FALSE(c.TrainStarted);
    EXPECT_TRUE(f.shown(f.accelHelp));
    f.setThrottle(0.2f);
    f.frames(0.1f);
    EXPECT_TRUE(c.TrainStarted);
    EXPECT_FALSE(f.shown(f.accelHelp));
}

// In the driver view the end of a stop sends RepositionLiver to the train and wheel after the
// usual messages, and the normal controls stay hidden.
TEST(TrainController, StopEndingInTheDriverViewRepositionsTheLever) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    // Three stations keep this arrival from being the final one, which would run the completion
    // instead of the door sequence.
    c.TotalStations = 3;
    c.CurCamView = CamView::DriveView;
    c.StationArrived(makeSpot(f));
    c.DoorCanbeClosed = true;
    c.DoorButtonAction();
    f.take();
    f.frames(1.1f);
    EXPECT_EQ(f.take(),
              (Messages{"Train1:SetCam", "Train1:FinishAction", "Train1:RepositionLiver", "Wheel1:RepositionLiver"}));
    EXPECT_FALSE(f.shown(f.uiControls));
}

// The final arrival sets LevelCompleted at once, but the scene changes only after five seconds of
// game time: 4.9 s is too early, 5.1 s is enough.
TEST(TrainController, FinalStopCompletesTheLevelFiveSecondsLaterWithStars) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    c.TotalStations = 1;
    f.frames(0.5f);
    c.updateXP(650);
    f.take();
    c.StationArrived(makeSpot(f));
    EXPECT_EQ(c.State, Gamestate::LevelCompleted);
    EXPECT_EQ(f.take(), (Messages{"Train1:FreezTrain", "Wheel1:FreezTrain", "Train1:DropAction"}));
    c.ShowDoorButton();
    EXPECT_FALSE(f.shown(f.doorButton)); // never at the final stop

    f.frames(4.9f);
    EXPECT_FALSE(f.requested("LevelComplete"));
    f.frames(0.2f);
    EXPECT_TRUE(f.requested("LevelComplete"));
    EXPECT_EQ(f.engine.scenes().activeSceneName(), "LevelComplete");
    // From here c refers to a controller that is gone, so only levelResult may be read.
    EXPECT_EQ(ns::TrainController::instance.get(), nullptr);
    const ns::LevelResult r = ns::TrainController::levelResult();
    EXPECT_EQ(r.CurLevel, 1);
    EXPECT_EQ(r.TotalXP, 650);
    EXPECT_EQ(r.LevelStars, 2);
    EXPECT_EQ(r.failName(), "none");
    EXPECT_GT(r.timeLeft, 0.f);
}

// No XP is added by the test, so the three stars come from the level being the tutorial and not
// from the XP rule.
TEST(TrainController, TutorialCompletesWithThreeStarsWhateverTheXP) {
    LevelFixture f(true);
    f.load("Level0");
    f.frames(0.1f);
    f.ctrl().StationArrived(makeSpot(f));
    f.frames(5.1f);
    EXPECT_EQ(f.engine.scenes().activeSceneName(), "LevelComplete");
    EXPECT_EQ(ns::TrainController::levelResult().LevelStars, 3);
}

// The back key moves LevelCompleted to Active, Active to Paused and Paused to Active. None of
// these steps cancels the completion already scheduled by the final stop.
TEST(TrainController, BackKeyAfterTheFinalStopReturnsToActiveAndTheLevelStillCompletes) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    c.TotalStations = 1;
    f.frames(0.2f);
    c.StationArrived(makeSpot(f));
    f.frames(1.f);
    f.engine.system<ns::PointerInput>()->backKey();
    f.engine.frame(f.dt);
    EXPECT_EQ(c.State, Gamestate::Active);
    EXPECT_FALSE(f.shown(f.pausePanel));
    // Back again from Active pauses.
    f.engine.system<ns::PointerInput>()->backKey();
    f.engine.frame(f.dt);
    EXPECT_EQ(c.State, Gamestate::Paused);
    EXPECT_TRUE(f.shown(f.pausePanel));
    EXPECT_EQ(ns::AudioListener::volume(f.engine), 0.f);
    // The pause stops the game, banner or not: the completion waits behind it ...
    f.frames(6.f);
    EXPECT_EQ(f.engine.time().timeScale(), 0.f);
    EXPECT_EQ(f.engine.scenes().activeSceneName(), "Level1");
    // ... and comes once the game runs again.
    f.engine.system<ns::PointerInput>()->backKey();
    f.engine.frame(f.dt);
    EXPECT_EQ(c.State, Gamestate::Active);
    // The delay counts game time only: about 1 s had passed before the pause and the 6 s under it
    // add nothing, so these 4 s and the single frames in between carry it just past five.
    f.frames(4.f);
    EXPECT_EQ(f.engine.scenes().activeSceneName(), "LevelComplete");
}

// The failure calls only request the fail screen: State is still Active right after the call, and
// the scene changes at the end of the next frame. Each case needs its own fixture because that
// change takes the controller with it.
TEST(TrainController, FailuresLoadTheFailScreenWithTheirReason) {
    struct Case {
        void (ns::TrainController::*call)();
        const char* reason;
    };
    for (const Case k :
         {Case{&ns::TrainController::Crashed, "Crashed"}, Case{&ns::TrainController::WrongStation, "WrongStation"},
          Case{&ns::TrainController::TimeOut, "TimeOut"}}) {
        LevelFixture f;
        f.load("Level2");
        f.frames(0.5f);
        (f.ctrl().*k.call)();
        EXPECT_EQ(f.ctrl().State, Gamestate::Active) << k.reason;
        f.engine.frame(f.dt);
        EXPECT_EQ(f.engine.scenes().activeSceneName(), "LevelFail") << k.reason;
        EXPECT_EQ(ns::TrainController::levelResult().failName(), k.reason);
        EXPECT_EQ(ns::TrainController::levelResult().CurLevel, 2);
    }
}

// The hide scheduled by the first message is not put off by the second, so both vanish 1.1 s after
// the first. The checks stand at 1.05 s and 1.15 s.
TEST(TrainController, TwoFloatingMessagesInsideOnePointOneSecondsEndTogether) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    f.engine.frame(f.dt);
    c.ShowMsg("+10 XP", false);
    EXPECT_TRUE(f.shown(f.msg));
    EXPECT_FLOAT_EQ(f.obj(f.msg).transform().position().y, 200.f);
    f.frames(0.5f);
    EXPECT_GT(f.obj(f.msg).transform().position().y, 200.f);
    c.ShowMsg("-8 XP", true);
    EXPECT_EQ(f.obj(f.msg).getComponent<ns::Text>()->color, ns::Color::red());
    EXPECT_FLOAT_EQ(f.obj(f.msg).transform().position().y, 200.f); // restarts from the anchor
    f.frames(0.55f);
    EXPECT_TRUE(f.shown(f.msg));
    f.frames(0.1f); // 1.1 s after the first message, 0.6 s after the second
    EXPECT_FALSE(f.shown(f.msg));
}

TEST(TrainController, FloatingMessageRisesThirtyInOneSecond) {
    LevelFixture f;
    f.load("Level1");
    f.engine.frame(f.dt);
    f.ctrl().ShowMsg("+5 XP", false);
    // The rise takes 1 s and the text is hidden at 1.1 s, so 1.05 s falls where the movement is
    // over and the message still shows. From the anchor at y 200 it ends at 230, with x unchanged.
    f.frames(1.05f);
    EXPECT_NEAR(f.obj(f.msg).transform().position().y, 230.f, 1e-3f);
    EXPECT_FLOAT_EQ(f.obj(f.msg).transform().position().x, 100.f);
    EXPECT_EQ(f.obj(f.msg).getComponent<ns::Text>()->color, ns::Color::white());
}

// A prompt that sets the time scale to 0 also holds the message's pending hide, because that runs
// on game time.
TEST(TrainController, FreezingPromptHoldsTimeAndPendingCalls) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    f.engine.frame(f.dt);
    c.ShowMsg("+10 XP", false);
    c.ShowBrakeHelp();
    EXPECT_TRUE(f.shown(f.brakeHelp));
    EXPECT_EQ(f.engine.time().timeScale(), 0.f);
    // Far longer than the 1.1 s a message lasts, yet no game time passes.
    f.frames(3.f);
    EXPECT_TRUE(f.shown(f.msg));
    // The camera button is ignored while time is frozen.
    c.UpdateCamIndex();
    EXPECT_EQ(c.CurCamView, CamView::FreeOrbit);
    // The prompt's close button lets time run again.
    f.engine.time().setTimeScale(1.f);
    f.frames(1.2f);
    EXPECT_FALSE(f.shown(f.msg));
}

// Without the prompt, time must keep running too; a time scale of 0 with nothing on screen to
// close would leave the level stuck.
TEST(TrainController, DriverViewSkipsTheBrakePrompt) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    c.CurCamView = CamView::DriveView;
    c.ShowBrakeHelp();
    EXPECT_FALSE(f.shown(f.brakeHelp));
    EXPECT_EQ(f.engine.time().timeScale(), 1.f);
}

TEST(TrainController, CameraButtonCyclesViewsAndShowsTheNextPicture) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    f.take();
    struct Step {
        CamView view;
        const char* picture;
    };
    // The sixth step repeats the first to show that the cycle wraps round from FreeOrbit to
    // EndCam. Each press sends one SetCam to the train and none to the wheel.
    for (const Step s :
         {Step{CamView::EndCam, "cam1"}, Step{CamView::cabinView, "cam2"}, Step{CamView::TrackView, "cam3"},
          Step{CamView::DriveView, "cam4"}, Step{CamView::FreeOrbit, "cam0"}, Step{CamView::EndCam, "cam1"}}) {
        c.UpdateCamIndex();
        EXPECT_EQ(c.CurCamView, s.view);
        EXPECT_EQ(f.obj(f.camBtn).getComponent<ns::Image>()->sprite, s.picture);
        EXPECT_EQ(f.take(), (Messages{"Train1:SetCam"}));
    }
}

// The second call comes at 2 s but does not extend the time: at 4.1 s both arrows are gone,
// although the second had been asked for only 2.1 s earlier.
TEST(TrainController, TurnArrowsGoFourSecondsAfterTheFirstCall) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    auto& left = f.engine.createObject("LeftArrow");
    auto& right = f.engine.createObject("RightArrow");
    left.setActive(false);
    right.setActive(false);
    c.TurnIndicators = {&left, &right};
    c.indicateTurn(true);
    f.frames(2.f);
    c.indicateTurn(false);
    EXPECT_TRUE(left.activeSelf());
    EXPECT_TRUE(right.activeSelf());
    f.frames(2.1f);
    EXPECT_FALSE(left.activeSelf());
    EXPECT_FALSE(right.activeSelf());
}

TEST(TrainController, SavePointRestartBringsAFreshTrainKeepingTheCounters) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    // Two arrivals follow, one before and one after the restart, and with three stations neither
    // is the final one.
    c.TotalStations = 3;
    // More than the one second after which GameStarted is set, so the later check can tell whether
    // the restart kept it.
    f.frames(1.5f);
    c.updateXP(120);
    c.StationArrived(makeSpot(f));
    // The stop is played to its end, because an arrival during a running stop is ignored and the
    // one after the restart has to count.
    c.DoorCanbeClosed = true;
    c.DoorButtonAction();
    f.frames(1.2f);

    // The engine passes two save points; the second is the restart pose.
    auto& engineCollider = f.engine.createObject("EngineCollider");
    auto& collider = engineCollider.addComponent<ns::BoxCollider>();
    // Set up just like the engine's object except for its name, so the name is what tells them
    // apart here.
    auto& coach = f.engine.createObject("Coach");
    auto& coachCollider = coach.addComponent<ns::BoxCollider>();
    auto& first = f.engine.createObject("SavePoint1");
    first.transform().setPosition({10.f, 0.f, 500.f});
    auto& second = f.engine.createObject("SavePoint2");
    second.transform().setPosition({20.f, 1.f, 900.f});
    second.transform().setRotation(ns::Quat::euler(0.f, 90.f, 0.f));
    first.addComponent<ns::SavePoint>().onTriggerStay(collider);
    second.addComponent<ns::SavePoint>().onTriggerStay(collider);
    // Comes last on purpose: if the coach counted, the first point would replace the second as the
    // restart pose.
    first.getComponent<ns::SavePoint>()->onTriggerStay(coachCollider); // not the engine: ignored
    EXPECT_EQ(c.SavePoint.get(), &second);

    // The id is kept because TrainOnTrack points to the new train after the restart.
    const ns::ObjectId oldTrain = c.TrainOnTrack->id();
    f.engine.time().setTimeScale(0.2f); // a crash shot slowed time
    c.StartFromSavePoint();
    EXPECT_FALSE(f.shown(oldTrain));
    // Asserted, not just expected, since the checks below mean nothing on the old train.
    ASSERT_NE(c.TrainOnTrack->id(), oldTrain);
    ns::GameObject& fresh = f.obj(c.TrainOnTrack);
    EXPECT_TRUE(fresh.activeInHierarchy());
    EXPECT_EQ(fresh.name(), "Train1");
    // Position and heading come from the second save point: z 900 and a turn of 90 degrees.
    EXPECT_NEAR(fresh.transform().position().z, 900.f, 1e-3f);
    EXPECT_NEAR(fresh.transform().eulerAngles().y, 90.f, 1e-2f);
    EXPECT_EQ(c.Scon, fresh.getComponent<ns::TrainSelfControll>());
    EXPECT_EQ(f.engine.time().timeScale(), 1.f);
    EXPECT_FALSE(f.shown(f.actionCamera));
    EXPECT_FALSE(f.shown(f.savePanel));
    EXPECT_EQ(c.TotalXP, 120);
    EXPECT_EQ(c.StationsReached, 1);
    EXPECT_TRUE(c.GameStarted);
    // The backup stays for a later restart, and the new train answers the level's messages.
    EXPECT_FALSE(f.obj(c.BackUpTrain).activeInHierarchy());
    // Drops whatever the restart sent, leaving only the messages of the new arrival.
    f.take();
    c.StationArrived(makeSpot(f));
    EXPECT_EQ(f.take(), (Messages{"Train1:FreezTrain", "Wheel1:FreezTrain", "Train1:PickupAction"}));
    EXPECT_EQ(c.StationsReached, 2);
}

// The inner scope destroys the fixture and its engine while the level is still running. The static
// instance must then read null instead of dangling, while the result keeps the last XP and scene
// name.
TEST(TrainController, InstanceIsNullOnceTheEngineIsGone) {
    {
        LevelFixture f;
        f.load("Level2");
        f.ctrl().updateXP(30);
        EXPECT_NE(ns::TrainController::instance.get(), nullptr);
    }
    EXPECT_EQ(ns::TrainController::instance.get(), nullptr);
    EXPECT_EQ(ns::TrainController::levelResult().TotalXP, 30);
    EXPECT_EQ(ns::TrainController::levelResult().scene, "Level2");
}

} // namespace

namespace {

// Reaching the final station does not stop the clock. With 3 s left the countdown ends before the
// five-second completion, so the level fails with TimeOut and LevelComplete is not requested.
TEST(TrainController, CountdownEndingInsideTheLastFiveSecondsFailsTheLevel) {
    LevelFixture f;
    f.load("Level1");
    auto& c = f.ctrl();
    f.frames(0.5f);
    c.TotalStations = 1;
    f.timer().startTimer(3.f);
    c.StationArrived(makeSpot(f));
    EXPECT_EQ(c.State, Gamestate::LevelCompleted);
    f.frames(4.f);
    EXPECT_TRUE(f.requested("LevelFail"));
    EXPECT_FALSE(f.requested("LevelComplete"));
    EXPECT_EQ(ns::TrainController::levelResult().failName(), "TimeOut");
}

TEST(TrainController, TutorialDoorPromptsFollowTheDoorButton) {
    LevelFixture f(true);
    f.load("Level0");
    auto& c = f.ctrl();
    auto& help1 = f.engine.createObject("DoorHelp1");
    auto& help2 = f.engine.createObject("DoorHelp2");
    help1.setActive(false);
    help2.setActive(false);
    // Both prompts start hidden, so a visible one can only come from the controller.
    c.DoorHelp1 = &help1;
    c.DoorHelp2 = &help2;
    // The intro pick-up: open first, then close once the passengers are in.
    c.ShowDoorButton();
    EXPECT_TRUE(help1.activeSelf());
    EXPECT_FALSE(help2.activeSelf());
    c.DoorCanbeClosed = true;
    c.ShowDoorButton();
    EXPECT_FALSE(help1.activeSelf());
    EXPECT_TRUE(help2.activeSelf());
    EXPECT_EQ(f.obj(f.doorButton).getComponent<ns::Image>()->sprite, "door_close");
    // Closing the doors clears both prompts, so none is left on screen when the train moves on.
    c.DoorButtonAction();
    EXPECT_FALSE(help1.activeSelf());
    EXPECT_FALSE(help2.activeSelf());
}

} // namespace
