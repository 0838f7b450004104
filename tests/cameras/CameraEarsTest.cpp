// The listener hears from the view the player looks through: the full-screen camera drawn on top.
#include "cameras/CameraEars.h"
#include "app/GameSetup.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace ns {
namespace {

TEST(CameraEars, FollowTheTopFullScreenCameraAsViewsChange) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    GameObject& ears = engine.createObject("Ears");
    ears.addComponent<AudioListener>();
    ears.addComponent<CameraEars>();
    // Each camera gets its own position, so the position of the ears alone tells which one was
    // chosen.
    auto camera = [&](const char* name, float depth, Vec3 at) -> Camera& {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<Camera>();
        c.depth = depth;
        return c;
    };
    Camera& orbit = camera("Orbit", 0.f, {0.f, 10.f, -20.f});
    Camera& cab = camera("Cab", 1.f, {0.f, 3.f, 2.f});
    Camera& mirror = camera("Mirror", 5.f, {7.f, 7.f, 7.f});
    // The mirror has the greatest depth and would win if depth alone decided. With it ruled out by
    // its smaller rectangle, the cab at depth 1 beats the orbit at 0.
    mirror.rect = {0.75f, 0.75f, 0.25f, 0.25f}; // a corner picture is not where the player is
    // Turned away from the default direction, so the forward check fails if only the position is
    // copied.
    cab.transform().setEulerAngles({0.f, 90.f, 0.f});
    engine.frame(1.f / 60.f);
    EXPECT_EQ(CameraEars::viewCamera(engine), &cab);
    EXPECT_LT(Vec3::distance(ears.transform().position(), {0.f, 3.f, 2.f}), 1e-4f);
    EXPECT_LT(Vec3::distance(ears.transform().forward(), cab.transform().forward()), 1e-4f);

    // A disabled camera no longer counts, so the ears must move to the orbit camera on the next
    // frame.
    cab.setEnabled(false);
    engine.frame(1.f / 60.f);
    EXPECT_LT(Vec3::distance(ears.transform().position(), {0.f, 10.f, -20.f}), 1e-4f);
    (void)orbit;
}

} // namespace
} // namespace ns
