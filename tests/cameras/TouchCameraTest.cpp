// The look-around of the driver's view on a camera rig in a level scene: a one-finger drag played through
// PointerInput turns the DriveView camera within its limits, and only in that view.
#include "cameras/MouseorbitImproved.h"
#include "cameras/RigFixture.h"
#include "cameras/SmoothMouseLook.h"
#include "cameras/TouchDragControll.h"
#include "platform/render/Screen.h"
#include "platform/ui/PointerInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ns::CamView;
using ns::Quat;
using ns::Vec2;
using ns::Vec3;

TEST(CameraClampAngle, LookAndOrbitReduceAnglesTheirOwnWay) {
    struct Case {
        float angle, min, max, look, orbit;
    };
    // The look takes the signed remainder; the orbit steps once by 360 from either side, then clamps.
    const Case cases[] = {
        {370.f, -360.f, 360.f, 10.f, 10.f},   {-370.f, -360.f, 360.f, -10.f, -10.f},
        {370.f, -20.f, 80.f, 10.f, 10.f},     {-370.f, -20.f, 80.f, -10.f, -10.f},
        {100.f, -20.f, 80.f, 80.f, 80.f},     {-50.f, -20.f, 80.f, -20.f, -20.f},
        {1090.f, -360.f, 360.f, 10.f, 360.f}, {-730.f, -360.f, 360.f, -10.f, -360.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(ns::SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.look);
        EXPECT_FLOAT_EQ(ns::MouseorbitImproved::ClampAngle(c.angle, c.min, c.max), c.orbit);
    }
}

struct LookRig : nstest::RigFixture {
    ns::PointerInput& input = engine.installed<ns::PointerInput>("PointerInput");
    ns::SmoothMouseLook* look = nullptr;
    ns::TouchDragControll* drag = nullptr;
    Quat start;

    explicit LookRig(bool autoReset = false, CamView view = CamView::DriveView) {
        load();
        frames(0.1f);
        ctrl().CurCamView = CamView::DriveView;
        obj(train).sendMessage(ns::Name("SetCam"));
        ns::GameObject& cam = obj(views[3]);
        cam.transform().setLocalRotation(Quat::euler(5.f, 0.f, 0.f));
        look = &cam.addComponent<ns::SmoothMouseLook>();
        look->AutoReset = autoReset;
        drag = &cam.addComponent<ns::TouchDragControll>();
        start = cam.transform().localRotation();
        ctrl().CurCamView = view;
        engine.frame(dt);
    }

    Quat rotation() { return obj(views[3]).transform().localRotation(); }
    // The camera's forward in its parent's frame.
    Vec3 forward() { return rotation() * Vec3::forward(); }

    // One finger down at `from`, then `steps` frames moving by `step` pixels each.
    void dragBy(Vec2 from, Vec2 step, int steps, int fingers = 1) {
        for (int f = 0; f < fingers; ++f)
            input.touchBegan(f, from + Vec2{40.f * float(f), 0.f});
        engine.frame(dt);
        Vec2 p = from;
        for (int i = 0; i < steps; ++i) {
            p = p + step;
            for (int f = 0; f < fingers; ++f)
                input.touchMoved(f, p + Vec2{40.f * float(f), 0.f});
            engine.frame(dt);
        }
        last = p;
    }
    void lift(int fingers = 1) {
        for (int f = 0; f < fingers; ++f)
            input.touchEnded(f, last + Vec2{40.f * float(f), 0.f});
        engine.frame(dt);
    }
    Vec2 last;
};

TEST(LookAround, ADragTurnsTheDriverViewUpToItsLimits) {
    LookRig rig;
    rig.look->maximumX = 20.f;
    rig.look->maximumY = 10.f;
    // Right and up, far and long: both offsets run into their limits and stay there.
    rig.dragBy({400.f, 300.f}, {12.f, 8.f}, 90);
    EXPECT_FLOAT_EQ(rig.look->rotationX, 20.f);
    EXPECT_FLOAT_EQ(rig.look->rotationY, 10.f);
    rig.frames(1.f);
    // Turned right and up from where it started (5 degrees down), by the limits, with no roll.
    const Quat expected = rig.start * Quat::angleAxis(20.f, Vec3::up()) * Quat::angleAxis(10.f, {-1.f, 0.f, 0.f});
    // (Taking the roll out each frame leaves the direction of view alone.)
    const Vec3 wanted = expected * Vec3::forward();
    EXPECT_GT(Vec3::dot(rig.forward(), wanted), std::cos(0.5f * ns::kDeg2Rad));
    EXPECT_GT(rig.forward().x, 0.f);
    EXPECT_GT(rig.forward().y, 0.f);
    EXPECT_NEAR(std::fmod(rig.rotation().eulerAngles().z + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
}

TEST(LookAround, OnlyOneFingerInTheDriverViewTurnsTheView) {
    struct Case {
        const char* what;
        CamView view;
        int fingers;
    };
    const Case cases[] = {{"track view", CamView::TrackView, 1}, {"two fingers", CamView::DriveView, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookRig rig(false, c.view);
        rig.dragBy({400.f, 300.f}, {10.f, 5.f}, 30, c.fingers);
        EXPECT_EQ(rig.look->offsetX, 0.f);
        EXPECT_EQ(rig.look->rotationX, 0.f);
        EXPECT_LT(Quat::angle(rig.rotation(), rig.start), 1e-2f);
        rig.lift(c.fingers);
    }
}

TEST(LookAround, ALookSpeedLeftOverDiesDownWhileNoDragIsOn) {
    LookRig rig(false, CamView::TrackView);
    rig.look->offsetX = 1.f;
    rig.dragBy({400.f, 300.f}, {10.f, 0.f}, 30, 2);
    // 7 x dt of what is left goes each frame: about 3 % after 30 frames.
    EXPECT_LT(rig.look->offsetX, 0.05f);
    EXPECT_GT(rig.look->offsetX, 0.f);
}

TEST(LookAround, AFingerHeldOnOneSpotSlowsTheTurn) {
    LookRig rig;
    rig.dragBy({400.f, 300.f}, {10.f, 0.f}, 10);
    const float early = rig.look->offsetX;
    ASSERT_GT(early, 0.f);
    // Still reported as moving, but on the same spot: the anchor creeps after the finger.
    for (int i = 0; i < 120; ++i) {
        rig.input.touchMoved(0, rig.last);
        rig.engine.frame(rig.dt);
    }
    EXPECT_LT(rig.look->offsetX, early * 0.5f);
    EXPECT_GT(rig.look->offsetX, 0.f);
}

TEST(LookAround, LiftingTheFingerSnapsBackOnlyWithAutoReset) {
    for (bool autoReset : {false, true}) {
        SCOPED_TRACE(autoReset);
        LookRig rig(autoReset);
        rig.dragBy({400.f, 300.f}, {10.f, 0.f}, 30);
        const Quat turned = rig.rotation();
        ASSERT_GT(Quat::angle(turned, rig.start), 5.f);
        rig.lift();
        if (autoReset) {
            EXPECT_LT(Quat::angle(rig.rotation(), rig.start), 1e-3f);
            EXPECT_EQ(rig.look->rotationX, 0.f);
        } else {
            // The turn goes on a little with the speed still dying down, then holds.
            rig.frames(2.f);
            EXPECT_GT(Quat::angle(rig.rotation(), rig.start), Quat::angle(turned, rig.start) - 0.5f);
            const Quat settled = rig.rotation();
            rig.frames(1.f);
            EXPECT_LT(Quat::angle(rig.rotation(), settled), 0.05f);
        }
    }
}

TEST(LookAround, NothingTurnsWhileTheGameIsPaused) {
    LookRig rig;
    rig.engine.time().setTimeScale(0.f);
    rig.dragBy({400.f, 300.f}, {10.f, 5.f}, 30);
    EXPECT_EQ(rig.look->rotationX, 0.f);
    EXPECT_LT(Quat::angle(rig.rotation(), rig.start), 1e-2f);
}

} // namespace
