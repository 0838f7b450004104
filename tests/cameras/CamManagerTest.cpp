/*
 * Drives the train's camera rig through its intro, pickup, drop, crash, barricade and spot shots,
 * and checks which cameras, HUD parts and messages each one leaves behind. RigFixture supplies the
 * level, and Started runs it past the first second and empties the message log, so what a test
 * takes afterwards was sent after that point. The tests call the rig directly or send messages to
 * the train object, step frames, and read the state back. The path and slow-motion shots use the
 * action camera and the spot shot a camera of its own; SetCam returns the screen to the
 * controller's current view.
 */
#include "cameras/CamManager.h"
#include "cameras/RigFixture.h"
#include "cameras/SpotCameraTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

using nstest::RigFixture;

namespace {

constexpr float kEps = 1e-3f;

// Compares each component separately, so a failure shows which axis is off. The tolerance applies
// per axis, not to the distance between the points.
void expectNear(const ns::Vec3& a, const ns::Vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Returns the list's size when the message is absent: 4 for a list of four. A missing second
// message would therefore still compare as later, so callers check that both are present before
// comparing positions.
std::ptrdiff_t indexOf(const nstest::Messages& m, const std::string& what) {
    return std::find(m.begin(), m.end(), what) - m.begin();
}

// A level one second in: the intro is over as far as the controller is concerned (GameStarted).
struct Started : RigFixture {
    Started() {
        load();
        // The intro shot is still on screen after these 1.2 s, and path 0 is still playing. Tests
        // that need a normal view have to end the shot first.
        frames(1.2f);
        // Discards the messages sent by the intro, which would otherwise satisfy the checks for a
        // later FreezTrain or Reposition.
        take();
    }
};

} // namespace

TEST(CamManager, IntroShotFreezesTrainFliesPathZeroAndEndsWithTheDoorButton) {
    // Uses the plain fixture because Started would already have thrown away the messages checked
    // here.
    RigFixture f;
    f.load();
    f.engine.frame(f.dt);

    // Taken once and kept, because take() empties the log.
    const nstest::Messages m = f.take();
    for (const char* who : {"Train1", "Wheel"}) {
        const std::string freeze = std::string(who) + ":FreezTrain", reposition = std::string(who) + ":Reposition";
        EXPECT_TRUE(RigFixture::has(m, freeze)) << freeze;
        EXPECT_TRUE(RigFixture::has(m, reposition)) << reposition;
        EXPECT_LT(indexOf(m, freeze), indexOf(m, reposition));
    }
    EXPECT_EQ(ns::CamManager::instance, &f.rig());
    EXPECT_TRUE(f.viewsOn().empty());
    EXPECT_TRUE(f.actionCamOn());
    EXPECT_FALSE(f.shown(f.camButton));
    EXPECT_FALSE(f.shown(f.hud));
    EXPECT_TRUE(f.shown(f.paths[0]));
    EXPECT_FALSE(f.shown(f.paths[1]));
    // An ASSERT, since the next line dereferences the path.
    ASSERT_NE(f.rig().actionPath(0), nullptr);
    EXPECT_TRUE(f.rig().actionPath(0)->isPlaying());

    // The door button waits for the end of the flight.
    f.frames(RigFixture::kPathSeconds - 0.3f);
    EXPECT_FALSE(f.shown(f.doorButton));
    f.frames(0.5f);
    EXPECT_TRUE(f.shown(f.doorButton));
    // The shot stays on screen until the controller asks for the view back.
    EXPECT_TRUE(f.actionCamOn());
}

TEST(CamManager, CameraButtonCyclesViewsWithExactlyTheCurrentCameraOn) {
    Started f;
    // The level starts in FreeOrbit; each press moves one view on and wraps.
    for (int expected : {0, 1, 2, 3, 4, 0}) {
        // The first press moves from view 4 to view 0, so the wrap is tested at once and again by
        // the sixth press. That first press also has to end the intro shot.
        f.ctrl().UpdateCamIndex();
        // An ASSERT, because the checks below mean nothing if the view index itself is wrong.
        ASSERT_EQ(static_cast<int>(f.ctrl().CurCamView), expected);
        EXPECT_EQ(f.viewsOn(), std::vector<int>{expected}) << "view " << expected;
        EXPECT_FALSE(f.actionCamOn());
        EXPECT_FALSE(f.shown(f.actionCam));
        // The driver figure is hidden only from the driver's seat.
        EXPECT_EQ(f.shown(f.driver), expected != static_cast<int>(ns::CamView::DriveView)) << "view " << expected;
        EXPECT_TRUE(f.shown(f.camButton));
        EXPECT_TRUE(f.shown(f.hud));
    }
}

TEST(CamManager, SetCamMessageTurnsTheCurrentViewOnAndEndsTheShot) {
    Started f;
    ASSERT_TRUE(f.actionCamOn()); // still in the intro shot
    // Writing the field bypasses UpdateCamIndex, so view 2 has to come on through the message sent
    // next.
    f.ctrl().CurCamView = ns::CamView::TrackView;
    EXPECT_EQ(f.obj(f.train).sendMessage(ns::Name("SetCam")), 1);
    EXPECT_EQ(f.viewsOn(), std::vector<int>{2});
    EXPECT_FALSE(f.shown(f.actionCam));
    // Hiding the object is not enough: its camera component must be off too, so that it does not
    // take over the picture when the object is next shown.
    EXPECT_FALSE(f.obj(f.actionCam).getComponent<ns::Camera>()->enabled());
    EXPECT_TRUE(f.shown(f.camButton));
    EXPECT_TRUE(f.shown(f.hud));
    EXPECT_TRUE(f.shown(f.driver));
}

TEST(CamManager, TrainRestoredFromSavePointStartsInTheCurrentViewWithoutIntro) {
    Started f;
    // A view other than the starting one, so the restored train can only match by reading the
    // controller's current view.
    f.ctrl().CurCamView = ns::CamView::cabinView;
    f.ctrl().StartFromSavePoint();
    ns::GameObject& fresh = f.obj(f.ctrl().TrainOnTrack);
    ASSERT_NE(fresh.id(), f.train);
    // The new train's rig gets one frame to start before its state is read.
    f.engine.frame(f.dt);

    auto* rig = fresh.getComponent<ns::CamManager>();
    ASSERT_NE(rig, nullptr);
    // The static instance has to move from the old train's rig to the new one.
    EXPECT_EQ(ns::CamManager::instance, rig);
    // The intro sends this message on a normal start, as the first test shows, so its absence
    // means that the intro was skipped.
    EXPECT_FALSE(RigFixture::has(f.take(), "Train1:FreezTrain"));
    ASSERT_EQ(rig->AllCams.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        ns::GameObject& view = f.obj(rig->AllCams[i]);
        // An id still pointing at one of the old train's cameras would resolve to an object under
        // a different root and fail here.
        EXPECT_TRUE(view.transform().parent() && &view.transform().root() == &fresh.transform()) << i;
        EXPECT_EQ(view.activeSelf(), i == 1) << i;
    }
    EXPECT_FALSE(f.obj(rig->ActionCam).activeSelf());
    EXPECT_FALSE(f.obj(rig->ActionCamAnim[0]).activeSelf());
    EXPECT_FALSE(f.obj(rig->ActionCamAnim[1]).activeSelf());
}

TEST(CamManager, PickupShotStopsTheTrainAndItsPathEndBringsTheDoorButton) {
    Started f;
    // Set to true first, so that finding it false below shows that the shot stopped the train.
    f.ctrl().TrainStarted = true;
    // What the controller does before the call: rewind path 0 and play it.
    f.rig().actionPath(0)->seek(0.f);
    f.rig().actionPath(0)->play();
    // Raised to 1 so that the 0.3 expected below has to come from the shot.
    f.obj(f.train).getComponent<ns::TrainSound>()->idleSource()->volume = 1.f;
    f.rig().PickupAction();

    const nstest::Messages m = f.take();
    EXPECT_FLOAT_EQ(f.idleVolume(), 0.3f); // moving sound stopped
    EXPECT_TRUE(RigFixture::has(m, "Wheel:FreezTrain"));
    EXPECT_TRUE(RigFixture::has(m, "Wheel:Reposition"));
    EXPECT_FALSE(f.ctrl().TrainStarted);
    EXPECT_FALSE(f.shown(f.uiControls));
    EXPECT_FALSE(f.shown(f.hud));
    EXPECT_TRUE(f.viewsOn().empty());
    EXPECT_TRUE(f.actionCamOn());
    EXPECT_TRUE(f.shown(f.paths[0]));
    EXPECT_FALSE(f.shown(f.paths[1]));

    f.frames(RigFixture::kPathSeconds + 0.2f);
    EXPECT_TRUE(f.shown(f.doorButton));

    // End of the stop: the controller's "SetCam" then "FinishAction".
    f.obj(f.train).sendMessage(ns::Name("SetCam"));
    // SetCam restores the view, while the path objects are checked only after FinishAction. View 4
    // returns because the shot leaves CurCamView alone.
    f.obj(f.train).sendMessage(ns::Name("FinishAction"));
    EXPECT_FALSE(f.shown(f.paths[0]));
    EXPECT_FALSE(f.shown(f.paths[1]));
    EXPECT_EQ(f.viewsOn(), std::vector<int>{4});
}

TEST(CamManager, DropShotSendsStepOutThenOpenDoorThreeSecondsIn) {
    Started f;
    f.obj(f.train).getComponent<ns::TrainSound>()->idleSource()->volume = 1.f;
    f.rig().DropAction();
    nstest::Messages m = f.take();
    EXPECT_FLOAT_EQ(f.idleVolume(), 0.3f); // moving sound stopped
    EXPECT_TRUE(RigFixture::has(m, "Wheel:FreezTrain"));
    EXPECT_FALSE(RigFixture::has(m, "Wheel:StepOut"));
    EXPECT_TRUE(f.shown(f.paths[1]));
    EXPECT_FALSE(f.shown(f.paths[0]));
    EXPECT_TRUE(f.rig().actionPath(1)->isPlaying());
    EXPECT_TRUE(f.actionCamOn());
    EXPECT_TRUE(f.viewsOn().empty());
    EXPECT_FALSE(f.shown(f.hud));
    EXPECT_FALSE(f.shown(f.uiControls));

    // The two steps bracket the delay: nothing has been sent at 2.9 s, and everything has at 3.1
    // s.
    f.frames(2.9f);
    EXPECT_TRUE(f.take().empty());
    f.frames(0.2f);
    // The whole list is compared, so the order counts: both listeners get StepOut before either
    // gets OpenDoor.
    EXPECT_EQ(f.take(), (nstest::Messages{"Train1:StepOut", "Wheel:StepOut", "Train1:OpenDoor", "Wheel:OpenDoor"}));
    // The drop path ends without bringing up the door button.
    f.frames(RigFixture::kPathSeconds);
    EXPECT_FALSE(f.shown(f.doorButton));
}

TEST(CamManager, DropShotWaitsInGameTime) {
    Started f;
    // frames() counts unscaled time, so at half speed the 3 s delay takes 6 s of frames.
    f.engine.time().setTimeScale(0.5f);
    f.rig().DropAction();
    f.take();
    f.frames(5.8f); // 2.9 s of game time
    EXPECT_FALSE(RigFixture::has(f.take(), "Wheel:StepOut"));
    // Brings the total to 6.2 s of frames, which is 3.1 s of game time and past the delay.
    f.frames(0.4f);
    EXPECT_TRUE(RigFixture::has(f.take(), "Wheel:StepOut"));
}

TEST(CamManager, CrashShotWatchesFromBesideInHalfTime) {
    Started f;
    const ns::Vec3 hit{5.f, 1.f, 60.f};
    f.rig().LevelFailAction(hit);

    EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 0.5f);
    const nstest::Messages m = f.take();
    EXPECT_TRUE(RigFixture::has(m, "Train1:LimitedFreez"));
    EXPECT_TRUE(RigFixture::has(m, "Wheel:LimitedFreez"));
    EXPECT_TRUE(f.engine.log().contains("Hitted Slow Motion Effect"));
    EXPECT_TRUE(f.viewsOn().empty());
    EXPECT_TRUE(f.actionCamOn());

    ns::Transform& cam = f.obj(f.actionCam).transform();
    EXPECT_EQ(cam.parent(), nullptr);
    // The offset follows the train's own right, not the world's x axis. For an unturned train the
    // camera stands at (5 + 8, 1 + 3, 60) = (13, 4, 60).
    const ns::Vec3 expected = hit + ns::Vec3::up() * 3.f + f.obj(f.train).transform().right() * 8.f;
    expectNear(cam.position(), expected);
    expectNear(cam.forward(), (hit - expected).normalized());
    // Detached and off the path still playing from the intro: neither the train moving on nor the path
    // takes the camera away.
    ASSERT_TRUE(f.shown(f.paths[0]));
    // Moves the body far along the track, so a camera still attached to it, or aimed by the path,
    // would show up as a changed position.
    f.obj(f.body).transform().setPosition({0.f, 0.f, 120.f});
    f.frames(1.f);
    expectNear(cam.position(), expected);
}

TEST(CamManager, BarricadeShotTurnsSlowlyInFifthTimeAndThrowsTheBarricade) {
    Started f;
    auto& barricade = f.engine.createObject("Barricade");
    barricade.transform().setPosition({0.f, 0.f, 80.f});
    // Only a collider is added, so the Rigidbody found below must have been put there by the shot.
    barricade.addComponent<ns::BoxCollider>();
    f.rig().BarricadeAction(barricade.transform());

    EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 0.2f);
    EXPECT_NE(barricade.getComponent<ns::Rigidbody>(), nullptr);
    EXPECT_TRUE(RigFixture::has(f.take(), "Wheel:LimitedFreez"));
    EXPECT_TRUE(f.engine.log().contains("Hitted Slow Motion Effect"));

    ns::Transform& cam = f.obj(f.actionCam).transform();
    EXPECT_EQ(cam.parent(), nullptr);
    // This is the barricade's position (0, 0, 80) plus (-6, 8, -8). The camera looks from there at
    // the train's body, not at the barricade.
    const ns::Vec3 at{-6.f, 8.f, 72.f};
    expectNear(cam.position(), at);
    const ns::Vec3 toEngine = (f.obj(f.body).transform().position() - at).normalized();
    expectNear(cam.forward(), toEngine);
    // A copy taken before the turn, since cam refers to the live transform.
    const ns::Quat start = cam.rotation();

    // 2 s of game time at 0.2 is 10 s of play: then a tenth of a turn about the camera's own y axis.
    f.frames(10.5f);
    // The turn is multiplied on the right, which applies it about the camera's tilted y axis and
    // not the world's.
    const ns::Vec3 turned = (start * ns::Quat::euler(0.f, 36.f, 0.f)) * ns::Vec3::forward();
    expectNear(cam.forward(), turned, 1e-2f);
    expectNear(cam.position(), at);
}

TEST(CamManager, SlowMotionSetsTheTimeScale) {
    Started f;
    // The message carries the scale as its argument, so this checks that the value arrives as well
    // as that the name is matched.
    EXPECT_EQ(f.obj(f.train).sendMessage(ns::Name("slowMotion"), 0.25f), 1);
    EXPECT_FLOAT_EQ(f.engine.time().timeScale(), 0.25f);
}

TEST(SpotCameraTrigger, EngineStartsAndEndsTheSpotShot) {
    Started f;
    f.ctrl().CurCamView = ns::CamView::TrackView;
    // Ends the intro shot and turns view 2 on, so there is a normal view for the spot shot to
    // replace and later restore.
    f.rig().SetCam();
    ASSERT_FALSE(f.shown(f.spotCam)); // hidden by the controller on the first frame

    auto& engineCollider = f.engine.createObject("EngineCollider");
    auto& engineBox = engineCollider.addComponent<ns::BoxCollider>();
    // The coach has the same kind of collider as the engine and differs in its object name, so the
    // trigger has to tell them apart by more than the component type.
    auto& coach = f.engine.createObject("Coach1");
    auto& coachBox = coach.addComponent<ns::BoxCollider>();
    auto& spot = f.engine.createObject("Spot");
    spot.transform().setPosition({30.f, 6.f, 90.f});

    auto& startObj = f.engine.createObject("SpotStart");
    auto& start = startObj.addComponent<ns::SpotCameraTrigger>();
    start.enable = true;
    start.Spot = &spot;
    auto& endObj = f.engine.createObject("SpotEnd");
    auto& end = endObj.addComponent<ns::SpotCameraTrigger>();
    end.enable = false;

    // Anything but the engine collider changes nothing.
    start.onTriggerEnter(coachBox);
    EXPECT_EQ(f.viewsOn(), std::vector<int>{2});
    EXPECT_FALSE(f.shown(f.spotCam));

    start.onTriggerEnter(engineBox);
    EXPECT_TRUE(f.viewsOn().empty());
    EXPECT_TRUE(f.shown(f.spotCam));
    expectNear(f.obj(f.spotCam).transform().position(), spot.transform().position());

    // The HUD and the camera button stay as they are during the shot, and come back with the view.
    f.obj(f.camButton).setActive(false);
    end.onTriggerEnter(engineBox);
    EXPECT_EQ(f.viewsOn(), std::vector<int>{2});
    EXPECT_FALSE(f.shown(f.spotCam));
    EXPECT_TRUE(f.shown(f.camButton));
    EXPECT_TRUE(f.shown(f.hud));
    // No Spot: the spot camera stays where it was.
    expectNear(f.obj(f.spotCam).transform().position(), spot.transform().position());
}
