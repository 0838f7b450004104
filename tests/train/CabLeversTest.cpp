// The cab throttle and brake levers played through the pointer, the real camera and physics ray casts: a
// "DriverCam" camera at the origin looking down +Z with both levers ahead of it.
#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"
#include "train/AccelLiver.h"
#include "train/Break3D.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ns;

namespace {

constexpr float kFrame = 1.f / 60.f;
// Turns finger offsets given as fractions of the screen height into pixels.
constexpr float kScreenHeight = float(Screen::kDefaultHeight);

// The box is 0.3 tall and centred 0.15 up, so the object's origin lies at the foot of the handle
// and the handle swings about that point. The engine owns the object; the returned reference is
// borrowed.
GameObject& leverObject(Engine& engine, GameObject& parent, const char* name, const Vec3& at) {
    GameObject& o = engine.createObject(name, &parent);
    o.setLayer(10);
    o.transform().setLocalPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({0.1f, 0.3f, 0.1f});
    box.setCenter({0.f, 0.15f, 0.f});
    return o;
}

// The raw pointers refer to objects owned by engine and are valid only as long as the Cab and
// those objects live. The engine comes first because systems is initialised from it.
struct Cab {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    PointerInput* input = nullptr;
    TrainController* controller = nullptr;
    GameObject* throttleObject = nullptr;
    GameObject* brakeObject = nullptr;
    AccelLiver* throttle = nullptr;
    Break3D* brake = nullptr;
    Animator* brakeAnim = nullptr;
    Camera* cam = nullptr;

    // Puts the camera and both levers under Train1, so a broadcast to the train reaches the
    // levers. The range of 0 to 60 set here is what the expected throttle values divide by.
    Cab() {
        input = &engine.installed<PointerInput>("PointerInput");
        controller = &engine.createObject("GameManager").addComponent<TrainController>();
        GameObject& train = engine.createObject("Train1");
        GameObject& cam = engine.createObject("DriveView", &train);
        cam.setTag("DriverCam");
        // The local cam hides the member of the same name, so the member has to be written with
        // this.
        this->cam = &cam.addComponent<Camera>();
        throttleObject = &leverObject(engine, train, "AccelLiver", {0.3f, -0.4f, 1.2f});
        throttle = &throttleObject->addComponent<AccelLiver>();
        throttle->min = 0.f;
        throttle->max = 60.f;
        brakeObject = &leverObject(engine, train, "BrakeLiver", {-0.3f, -0.4f, 1.2f});
        auto anim = std::make_shared<AnimatorController>("Brake");
        anim->addBool("Breaking");
        anim->addState("Released", 1.f);
        brakeAnim = &brakeObject->addComponent<Animator>(anim);
        brake = &brakeObject->addComponent<Break3D>();
        // One frame runs before a test touches anything, so the tests begin with components that
        // have already been through a frame.
        engine.frame(kFrame);
    }

    // Where the middle of a lever's handle shows on the screen.
    Vec2 screenPointOf(const GameObject& lever) const {
        // The local point is the centre of the lever's box. It goes through the lever's transform,
        // so it follows the handle when the lever has turned.
        const Vec3 p = cam->worldToScreenPoint(lever.transform().transformPoint({0.f, 0.15f, 0.f}));
        return {p.x, p.y};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    // Presses on the throttle lever, then holds the finger `offset` screen heights above the grab point.
    void grabThrottle(float offset) {
        const Vec2 at = screenPointOf(*throttleObject);
        input->mouseDown(0, at);
        // The press gets a frame of its own at the grab point before the finger moves; otherwise
        // there would be no separate grab point to measure the offset from. The caller has to run
        // the frames that act on the offset.
        engine.frame(kFrame);
        input->mouseMove({at.x, at.y + offset * kScreenHeight});
    }
};

} // namespace

TEST(AccelLiver, FingerHeldAboveTheGrabPointRaisesTheThrottleStepByStep) {
    Cab c;
    c.grabThrottle(0.05f);
    EXPECT_TRUE(c.throttle->dragging);
    EXPECT_TRUE(TrainController::mouseOverUI);
    EXPECT_FLOAT_EQ(c.throttle->rotationX, 0.f); // the grab frame itself does not move it

    c.frames(20);
    // The lever moves by a fixed step per frame however far the finger is beyond the dead band.
    // With the step of 0.1 that the range test below shows, 20 frames give 2 degrees.
    EXPECT_NEAR(c.throttle->rotationX, 20 * c.throttle->speed, 1e-4f);
    // The throttle follows the angle of the frame before.
    EXPECT_NEAR(c.controller->Accel, 19 * c.throttle->speed / 60.f, 1e-5f);
    EXPECT_FLOAT_EQ(AccelLiver::AccelValue, c.controller->Accel);
    // The handle turns toward its new angle, forward about its local x axis.
    const Quat rest = c.throttle->originalRotation;
    EXPECT_GT(Quat::angle(rest, c.throttleObject->transform().localRotation()), 0.f);
    // The handle eases toward its target and may lag, but it must already be nearer to the target
    // than the rest pose is.
    EXPECT_LT(Quat::angle(c.throttle->poseAt(c.throttle->rotationX), c.throttleObject->transform().localRotation()),
              c.throttle->rotationX);

    c.input->mouseUp(0, c.screenPointOf(*c.throttleObject));
    c.frames(1);
    EXPECT_FALSE(c.throttle->dragging);
    EXPECT_FALSE(TrainController::mouseOverUI);
    // Letting go leaves the lever where it is; it does not spring back to zero.
    const float held = c.throttle->rotationX;
    c.frames(10);
    EXPECT_FLOAT_EQ(c.throttle->rotationX, held);
}

TEST(AccelLiver, MovesOnlyOutsideTheDeadBandAndStaysInItsRange) {
    struct Case {
        float offset, startAngle, expectedAfter30;
    };
    // An offset of 0.01 lies in the dead band and 0.03 lies outside it. Thirty frames at 0.1 move
    // the angle by 3, so 10 becomes 13 or 7, while 59.5 stops at 60 and 1 stops at 0.
    const Case cases[] = {
        {0.01f, 10.f, 10.f}, {-0.01f, 10.f, 10.f}, {0.03f, 10.f, 13.f},
        {-0.03f, 10.f, 7.f}, {0.05f, 59.5f, 60.f}, {-0.05f, 1.f, 0.f},
    };
    for (const Case& k : cases) {
        Cab c;
        // Set before the grab, because dragging adds steps to the present angle and does not
        // restart from zero.
        c.throttle->rotationX = k.startAngle;
        c.grabThrottle(k.offset);
        c.frames(30);
        EXPECT_NEAR(c.throttle->rotationX, k.expectedAfter30, 1e-3f) << "offset " << k.offset;
    }
}

TEST(AccelLiver, ThrottleIsTheAngleOverTheRange) {
    Cab c;
    c.throttle->rotationX = 30.f;
    // With no offset the finger stays in the dead band, so the angle keeps its 30 and the throttle
    // becomes 30 / 60 = 0.5.
    c.grabThrottle(0.f);
    c.frames(1);
    EXPECT_FLOAT_EQ(AccelLiver::AccelValue, 0.5f);
    EXPECT_FLOAT_EQ(c.controller->Accel, 0.5f);
    // A full turn is taken off before the clamp: 370 becomes 10 and not the maximum of 60. The
    // negative angle has to end at 0; wrapped to 330 it would end at 60.
    EXPECT_FLOAT_EQ(c.throttle->clampedAngle(370.f), 10.f);
    EXPECT_FLOAT_EQ(c.throttle->clampedAngle(-30.f), 0.f);
}

TEST(AccelLiver, RepositionSnapsToTheControllersThrottleAndEnablesTheLever) {
    Cab c;
    AccelLiver::enabled = false;
    c.controller->Accel = 0.25f;
    // No frame runs after the broadcast, so the angle, the throttle and the pose all have to
    // change inside the message: 0.25 of the range of 60 is 15.
    c.engine.find("Train1")->broadcastMessage(Name("RepositionLiver"));
    EXPECT_FLOAT_EQ(c.throttle->rotationX, 15.f);
    EXPECT_FLOAT_EQ(AccelLiver::AccelValue, 0.25f);
    EXPECT_TRUE(AccelLiver::enabled);
    // The turn is multiplied on the right of the rest rotation, which makes it a turn about the
    // lever's own x axis.
    const Quat expected = c.throttle->originalRotation * Quat::angleAxis(15.f, Vec3::right());
    EXPECT_LT(Quat::angle(c.throttleObject->transform().localRotation(), expected), 1e-2f);
}

TEST(AccelLiver, EndOfAStopKeepsTheLeverOnlyInTheDriverView) {
    Cab c;
    c.controller->TrainOnTrack = c.engine.find("Train1");
    c.controller->Accel = 0.5f;
    c.controller->CurCamView = CamView::FreeOrbit;
    c.controller->FinishAction();
    EXPECT_FALSE(AccelLiver::enabled);
    EXPECT_FLOAT_EQ(c.throttle->rotationX, 0.f);

    c.controller->CurCamView = CamView::DriveView;
    c.controller->FinishAction();
    EXPECT_TRUE(AccelLiver::enabled);
    // The angle of 30 is still the 0.5 set above, so the first call put the lever to zero without
    // clearing the controller's throttle.
    EXPECT_FLOAT_EQ(c.throttle->rotationX, 30.f);
}

TEST(AccelLiver, DisabledLeverIgnoresTheFinger) {
    Cab c;
    // The flag is static and so shared by every AccelLiver, not kept per lever.
    AccelLiver::enabled = false;
    c.grabThrottle(0.05f);
    c.frames(10);
    EXPECT_FALSE(c.throttle->dragging);
    EXPECT_FLOAT_EQ(c.throttle->rotationX, 0.f);
    EXPECT_FALSE(TrainController::mouseOverUI);
}

TEST(AccelLiver, NoGrabWhileTheCabCameraIsOff) {
    Cab c;
    // Switches off the whole camera object, not the lever. The camera still serves to work out the
    // screen point of the press.
    c.cam->gameObject().setActive(false);
    c.grabThrottle(0.05f);
    c.frames(5);
    EXPECT_FALSE(c.throttle->dragging);
    EXPECT_FALSE(TrainController::mouseOverUI);
}

TEST(AccelLiver, BrakingWhileHeldDropsTheLeverAndCutsTheThrottle) {
    Cab c;
    c.grabThrottle(0.05f);
    // A hundred steps of 0.1 raise the lever to about 10 degrees, a throttle near 0.165, which
    // clears the 0.1 the next line asks for.
    c.frames(100);
    ASSERT_GT(c.controller->Accel, 0.1f);
    c.controller->Accel = 0.f; // what the HUD brake does before it sets Breaking
    c.controller->Breaking = true;
    c.frames(1);
    EXPECT_FALSE(c.throttle->dragging);
    EXPECT_FLOAT_EQ(c.throttle->rotationX, 0.f);
    EXPECT_FLOAT_EQ(c.controller->Accel, 0.f);
    EXPECT_FLOAT_EQ(AccelLiver::AccelValue, 0.f);
    const Quat rest = c.throttle->originalRotation;
    float before = Quat::angle(rest, c.throttleObject->transform().localRotation());
    // The handle must be visibly away from rest, or the glide below would have nothing to show.
    ASSERT_GT(before, 0.5f);
    // It glides back to rest, the finger still down.
    for (int i = 0; i < 60; ++i) {
        c.frames(1);
        const float now = Quat::angle(rest, c.throttleObject->transform().localRotation());
        // Each frame may only bring the handle closer or leave it, so an overshoot past rest fails
        // here even if the end pose is right.
        EXPECT_LE(now, before);
        before = now;
    }
    EXPECT_LT(before, 0.05f);
    EXPECT_FLOAT_EQ(c.controller->Accel, 0.f);
}

TEST(AccelLiver, ACabPartInFrontOfTheLeverBlocksTheGrabButATracksideVolumeDoesNot) {
    {
        Cab c;
        GameObject& wall = c.engine.createObject("Dashboard");
        wall.setLayer(10); // the cab controls' layer
        // Stands between the camera at 0 and the levers at 1.2, and is wide enough to cover the
        // line of sight to both.
        wall.transform().setPosition({0.f, 0.f, 0.8f});
        wall.addComponent<BoxCollider>().setSize({3.f, 3.f, 0.05f});
        c.grabThrottle(0.05f);
        c.frames(5);
        EXPECT_FALSE(c.throttle->dragging);
        EXPECT_FLOAT_EQ(c.throttle->rotationX, 0.f);
    }
    {
        // A station's zone (a trigger on the default layer) around the whole cab.
        Cab c;
        GameObject& zone = c.engine.createObject("StationZone");
        auto& box = zone.addComponent<BoxCollider>();
        box.setIsTrigger(true);
        // The camera is inside this box as well as the levers, so the press has to get through a
        // volume that surrounds its starting point.
        box.setSize({20.f, 20.f, 20.f});
        c.frames(1);
        c.grabThrottle(0.05f);
        c.frames(5);
        EXPECT_TRUE(c.throttle->dragging);
        EXPECT_GT(c.throttle->rotationX, 0.f);
    }
}

TEST(Break3D, BrakesOnlyWhileHeldAndReleasesOnPointerUpAnywhere) {
    Cab c;
    c.controller->Accel = 0.7f;
    // A press elsewhere does nothing.
    c.input->mouseDown(0, {5.f, 5.f});
    c.frames(1);
    c.input->mouseUp(0, {5.f, 5.f});
    c.frames(1);
    EXPECT_FALSE(c.controller->Breaking);
    EXPECT_FLOAT_EQ(c.controller->Accel, 0.7f);

    c.input->mouseDown(0, c.screenPointOf(*c.brakeObject));
    c.frames(1);
    EXPECT_TRUE(c.controller->Breaking);
    // The throttle is cut in the frame that starts the brake, so the train never brakes against an
    // open throttle.
    EXPECT_FLOAT_EQ(c.controller->Accel, 0.f);
    EXPECT_TRUE(c.brakeAnim->getBool("Breaking"));
    EXPECT_TRUE(TrainController::mouseOverUI);
    EXPECT_FALSE(c.throttle->dragging); // the throttle lever is not the one picked

    // The finger slides well away from the lever. The brake depends on the press that began on it,
    // not on the pointer staying over it.
    c.input->mouseMove({1200.f, 700.f});
    c.frames(30);
    EXPECT_TRUE(c.controller->Breaking);

    c.input->mouseUp(0, {1200.f, 700.f});
    c.frames(1);
    EXPECT_FALSE(c.controller->Breaking);
    EXPECT_FALSE(c.brakeAnim->getBool("Breaking"));
    EXPECT_FALSE(TrainController::mouseOverUI);
}
