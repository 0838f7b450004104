// The small pointing controllers: TestLookat at a fixed target, MenuCamMove's endless slow swing.
#include "app/GameSetup.h"
#include "cameras/MenuCamMove.h"
#include "cameras/TestLookat.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ns::Quat;
using ns::Vec3;

TEST(TestLookat, FollowsItsTargetEveryFrame) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& target = engine.createObject("Sign");
    target.transform().setPosition({10.f, 0.f, 10.f});
    auto& cam = engine.createObject("Cam");
    // The camera stays at the origin, so the expected direction is simply the target's position,
    // normalised.
    cam.addComponent<ns::TestLookat>().TargetLook = &target;
    engine.frame(1.f / 60.f);
    EXPECT_GT(Vec3::dot(cam.transform().forward(), Vec3{1.f, 0.f, 1.f}.normalized()), 0.9999f);
    // Moving the target after the first frame would go unnoticed by a camera that aimed only once
    // at the start.
    target.transform().setPosition({-5.f, 5.f, 0.f});
    engine.frame(1.f / 60.f);
    EXPECT_GT(Vec3::dot(cam.transform().forward(), Vec3{-1.f, 1.f, 0.f}.normalized()), 0.9999f);
}

TEST(MenuCamMove, SwingsItsYawToTheReferenceValueAndBackWithoutEnd) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& ref = engine.createObject("Ref");
    ref.transform().setLocalRotation(Quat::euler(0.f, 40.f, 0.f)); // quaternion y = sin(20 deg) = 0.342
    auto& cam = engine.createObject("MenuCam");
    cam.transform().setRotation(Quat::euler(15.f, 0.f, 0.f));
    cam.addComponent<ns::MenuCamMove>().refPoint = &ref;
    // The quaternion's y plus 0.03 is about 0.372, and the swing uses this number directly as
    // degrees of yaw. The whole movement is therefore under half a degree, and the tolerances
    // below are small to match.
    const float top = ns::MenuCamMove::swingYaw(ref);
    EXPECT_NEAR(top, std::sin(20.f * ns::kDeg2Rad) + 0.03f, 1e-5f);

    // Only runs the clock forward, so the calls must come in increasing time. The small slack
    // keeps rounding in the clock from adding an extra frame.
    auto yawAt = [&](float seconds) {
        while (engine.time().time() < seconds - 1e-4f)
            engine.frame(1.f / 60.f);
        return cam.transform().eulerAngles().y;
    };
    EXPECT_NEAR(yawAt(2.f), 0.f, 1e-4f);          // the 2 s delay
    // Each way takes 5 s after the delay: out from 2 to 7 s, back from 7 to 12 s, then out again.
    // At 4.5 s the yaw is half of 0.372, about 0.186.
    EXPECT_NEAR(yawAt(4.5f), top * 0.5f, 0.01f);  // linear, halfway out
    EXPECT_NEAR(yawAt(7.f), top, 0.01f);          // out
    EXPECT_NEAR(yawAt(9.5f), top * 0.5f, 0.01f);  // on the way back
    EXPECT_NEAR(yawAt(12.f), 0.f, 0.01f);         // back
    EXPECT_NEAR(yawAt(14.5f), top * 0.5f, 0.01f); // and out again
    // The swing changes the yaw alone, so the starting pitch must survive it.
    EXPECT_NEAR(cam.transform().eulerAngles().x, 15.f, 0.01f);
}

} // namespace
