/*
 * Checks how cameras map world points to pixels and back, which cameras an engine reports, and how
 * the screen size is stored. Projection tests build a camera through the fixture, set its pose,
 * lens or viewport rectangle, and pass the same 1280 x 800 screen to the conversion calls. The
 * listing tests instead ask static functions for cameras belonging to the fixture's engine. The
 * last test uses a bare engine, because the fixture's screen is a separate object that is not
 * registered as a system.
 */
#include "platform/render/Camera.h"

#include "platform/Registries.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using ns::Camera;
using ns::Vec2;
using ns::Vec3;

struct CameraFixture : ::testing::Test {
    ns::Engine engine;
    // Members are initialised in declaration order, so the engine must stay above this line, which
    // installs into it.
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    ns::Screen screen{1280, 800};
    Camera& make(const char* name, float depth = 0.f) {
        auto& cam = engine.createObject(name).addComponent<Camera>();
        cam.depth = depth;
        return cam;
    }
};

// The point lies 10 m from the camera along its view axis, so x and y are half of 1280 and 800.
// The returned z is the distance in front of the camera in metres, not a normalised depth.
TEST_F(CameraFixture, PointOnForwardAxisLandsInViewportCentre) {
    Camera& cam = make("Cam");
    cam.transform().setPosition({3, 2, -5});
    cam.transform().setEulerAngles({0, 90, 0}); // looks along +X
    Vec3 s = cam.worldToScreenPoint({13, 2, -5}, screen);
    EXPECT_NEAR(s.x, 640.f, 1e-3f);
    EXPECT_NEAR(s.y, 400.f, 1e-3f);
    EXPECT_NEAR(s.z, 10.f, 1e-4f);
}

TEST_F(CameraFixture, TopEdgeOfFrustumIsTopOfScreen) {
    Camera& cam = make("Cam");
    cam.fieldOfView = 90.f; // tan(45) = 1: at 10 m the top edge is 10 m up, the right edge 16 m across
    Vec3 top = cam.worldToScreenPoint({0, 10, 10}, screen);
    EXPECT_NEAR(top.y, 800.f, 1e-2f);
    Vec3 right = cam.worldToScreenPoint({16, 0, 10}, screen);
    EXPECT_NEAR(right.x, 1280.f, 1e-2f);
}

// The second case limits the viewport to pixels 640 to 1280 across and 200 to 600 up. Points such
// as (100, 700) then fall outside it, so neither conversion may clamp to the viewport.
TEST_F(CameraFixture, ScreenPointToRayRoundTrip) {
    struct Case {
        bool ortho;
        ns::Rect viewport;
        Vec3 euler;
    };
    const Case cases[] = {
        {false, {0, 0, 1, 1}, {0, 0, 0}},
        {false, {0.5f, 0.25f, 0.5f, 0.5f}, {20, 135, 10}},
        {true, {0, 0, 1, 1}, {-30, 45, 0}},
    };
    for (const Case& c : cases) {
        Camera& cam = make("Cam");
        cam.orthographic = c.ortho;
        cam.rect = c.viewport;
        cam.transform().setPosition({1, 5, -2});
        cam.transform().setEulerAngles(c.euler);
        for (Vec2 p : {Vec2{100, 700}, Vec2{640, 400}, Vec2{1200, 50}, Vec2{900, 300}}) {
            ns::Ray ray = cam.screenPointToRay(p, screen);
            EXPECT_NEAR(ray.direction.magnitude(), 1.f, 1e-5f);
            Vec3 back = cam.worldToScreenPoint(ray.getPoint(37.f), screen);
            EXPECT_NEAR(back.x, p.x, 1e-2f) << "ortho " << c.ortho;
            EXPECT_NEAR(back.y, p.y, 1e-2f) << "ortho " << c.ortho;
            EXPECT_GT(back.z, cam.nearClipPlane);
        }
        // The ray starts on the near plane.
        ns::Ray ray = cam.screenPointToRay({640, 400}, screen);
        EXPECT_NEAR(cam.worldToScreenPoint(ray.origin, screen).z, cam.nearClipPlane, 1e-4f);
    }
}

TEST_F(CameraFixture, ViewportPointIsRelativeToOwnViewport) {
    Camera& cam = make("Cam");
    // The camera owns the right half. Its viewport x of 0.5 is therefore screen pixel 640 + 0.5 *
    // 640 = 960.
    cam.rect = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_EQ(cam.pixelRect(screen), (ns::Rect{640, 0, 640, 800}));
    Vec3 v = cam.worldToViewportPoint({0, 0, 10}, screen);
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    Vec3 s = cam.worldToScreenPoint({0, 0, 10}, screen);
    EXPECT_NEAR(s.x, 960.f, 1e-3f);
    Vec3 w = cam.screenToWorldPoint({960, 400, 10}, screen);
    EXPECT_NEAR((w - Vec3{0, 0, 10}).magnitude(), 0.f, 1e-4f);
}

TEST_F(CameraFixture, BadProjectionThrowsNamingTheObject) {
    Camera& cam = make("BrokenCam");
    cam.fieldOfView = 0.f;
    try {
        (void)cam.worldToScreenPoint({0, 0, 1}, screen);
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("BrokenCam"), std::string::npos);
    }
    // A valid field of view is put back first, so the zero-width viewport alone must cause the
    // second throw.
    cam.fieldOfView = 60.f;
    cam.rect = {0, 0, 0, 1};
    EXPECT_THROW((void)cam.screenPointToRay({1, 1}, screen), std::invalid_argument);
}

// Six cameras are made; D is disabled and F's object is inactive, so four remain, in order of
// rising depth: -1, 2, 2, 5.
TEST_F(CameraFixture, AllCamerasSortedByDepthSkippingDisabledAndInactive) {
    Camera& a = make("A", 5.f);
    Camera& b = make("B", -1.f);
    Camera& c = make("C", 2.f);
    Camera& d = make("D", 0.f);
    Camera& e = make("E", 2.f);
    d.setEnabled(false);
    make("F", 1.f).gameObject().setActive(false);
    auto cams = Camera::allCameras(engine);
    ASSERT_EQ(cams.size(), 4u);
    EXPECT_EQ(cams[0], &b);
    EXPECT_EQ(cams[1], &c);
    EXPECT_EQ(cams[2], &e); // equal depth keeps creation order
    EXPECT_EQ(cams[3], &a);
}

TEST_F(CameraFixture, MainIsFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(engine), nullptr);
    Camera& a = make("A");
    Camera& b = make("B");
    a.gameObject().setTag("MainCamera");
    b.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(engine), &a);
    // A keeps its tag here, so the tag alone is not enough: a disabled camera is passed over for
    // the next one.
    a.setEnabled(false);
    EXPECT_EQ(Camera::main(engine), &b);
}

TEST(Screen, DefaultsToReferenceSizeAndRejectsEmptySizes) {
    ns::Engine engine;
    [[maybe_unused]] const bool registries = nstest::installRegistries(engine);
    EXPECT_EQ(ns::Screen::of(engine).width(), 1280);
    EXPECT_EQ(ns::Screen::of(engine).height(), 800);
    auto& s = engine.addSystem<ns::Screen>(1920, 1080);
    EXPECT_EQ(&ns::Screen::of(engine), &s);
    // The refused size must leave the old one whole, which is why the width is read again
    // afterwards.
    EXPECT_THROW(s.setSize(0, 10), std::invalid_argument);
    EXPECT_EQ(s.width(), 1920);
}

} // namespace
