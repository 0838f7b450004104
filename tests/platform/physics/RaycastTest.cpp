/*
 * Casts rays into small scenes and checks which collider comes back, where it was struck and which
 * rigidbody it belongs to. The fixture's world answers the casts, filtered by reach, layer mask
 * and trigger flag. The screen tests turn a pixel and a viewport into a ray, and the last one
 * hands such a ray to the world, covering the whole path from touch to object. Colliders added
 * straight to the engine must be found even when the test runs no step before the cast.
 */
#include "PhysicsFixture.h"

#include "platform/physics/ScreenRay.h"

namespace ns::test {

using Raycasts = PhysicsTest;

TEST_F(Raycasts, ReturnsTheFirstColliderWithPointNormalAndDistance) {
    box("Near", {0, 0, 5}, {2, 2, 2});
    box("Far", {0, 0, 10}, {2, 2, 2});
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Near");
    // The box is 2 deep and centred at z = 5, so its near face is at z = 4; the 3.5 reach used
    // below stops short of it.
    EXPECT_NEAR(hit->distance, 4.f, 1e-3f);
    EXPECT_TRUE(approx(hit->point, {0, 0, 4}, 1e-3f));
    EXPECT_TRUE(approx(hit->normal, {0, 0, -1}, 1e-3f));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 3.5f)); // out of reach
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}));
}

TEST_F(Raycasts, HonoursTheLayerMaskAndTheTriggerFlag) {
    box("Zone", {0, 0, 3}, {2, 2, 2}, true);
    GameObject& lever = box("Lever", {0, 0, 6}, {1, 1, 1});
    lever.setLayer(5);
    box("Wall", {0, 0, 9}, {2, 2, 2});
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1})->collider->gameObject().name(), "Zone");
    const float inf = PhysicsWorld::kInfinity;
    // With triggers off, the ray passes Zone at z = 3 and reaches Lever at z = 6; masking out
    // layer 5 as well leaves Wall.
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, inf, PhysicsWorld::kAllLayers, false)->collider->gameObject().name(),
              "Lever");
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, inf, ~(1u << 5), false)->collider->gameObject().name(), "Wall");
    // Triggers are allowed again here, so the mask alone has to drop Zone, the nearest box.
    EXPECT_EQ(world.raycast({0, 0, 0}, {0, 0, 1}, inf, 1u << 5)->collider->gameObject().name(), "Lever");
}

TEST_F(Raycasts, FindsTheChildColliderOfABodyThatWasHit) {
    GameObject& cab = engine.createObject("Cab");
    cab.transform().setPosition({0, 0, 5});
    auto& rb = cab.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    GameObject& left = engine.createObject("LeftPart", &cab);
    left.transform().setLocalPosition({-2, 0, 0});
    left.addComponent<BoxCollider>();
    GameObject& right = engine.createObject("RightPart", &cab);
    right.transform().setLocalPosition({2, 0, 0});
    right.addComponent<BoxCollider>();
    // The children sit 2 to either side of the body, so each ray crosses one box. The hit must
    // name that child, while its rigidbody is the one on the parent.
    auto hit = world.raycast({2, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "RightPart");
    EXPECT_EQ(hit->rigidbody, &rb);
    EXPECT_EQ(world.raycast({-2, 0, 0}, {0, 0, 1})->collider->gameObject().name(), "LeftPart");
    // Disabled colliders are not hit.
    right.getComponent<Collider>()->setEnabled(false);
    EXPECT_FALSE(world.raycast({2, 0, 0}, {0, 0, 1}));
}

// A thin handle riding on a fast body: right after a step a ray finds it where its object now is, not where
// the body stood before the step.
TEST_F(Raycasts, ATriggerRidingOnAMovingBodyIsHitWhereItIsNow) {
    GameObject& cab = engine.createObject("Cab");
    auto& rb = cab.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    // At 30 m/s a 0.02 s step covers 0.6 m, twelve times the handle's 0.05 m width, so a ray
    // tested against the previous pose would miss.
    rb.setVelocity({0, 0, 30});
    GameObject& handle = engine.createObject("Handle", &cab);
    handle.transform().setLocalPosition({0, 1, 0});
    auto& box = handle.addComponent<BoxCollider>();
    box.setSize({0.05f, 0.05f, 0.05f});
    box.setIsTrigger(true);
    for (int i = 0; i < 20; ++i) {
        steps(1);
        const Vec3 at = handle.transform().position();
        ASSERT_GT(at.z, 0.5f * float(i)) << "step " << i;
        const auto hit = world.raycast(at + Vec3{-2, 0, 0}, {1, 0, 0}, 4.f);
        ASSERT_TRUE(hit) << "step " << i;
        EXPECT_EQ(hit->collider->gameObject().name(), "Handle");
        EXPECT_NEAR(hit->distance, 2.f - 0.025f, 1e-3f);
    }
}

TEST(ScreenRays, CentreCornersAndViewportOffset) {
    const Viewport full{0, 0, 800, 600};
    const Quat turned = Quat::angleAxis(90.f, Vec3::up()); // looking along +X
    Ray centre = screenPointToRay({1, 2, 3}, turned, 60.f, full, 400, 300);
    EXPECT_TRUE(approx(centre.direction, {1, 0, 0}, 1e-5f));
    // The ray starts 0.3 ahead of the camera along its view, here +X, so x is 1 + 0.3 = 1.3.
    EXPECT_TRUE(approx(centre.origin, {1.3f, 2, 3}, 1e-5f));
    // Top edge of the screen: 30 degrees up; right edge: the horizontal half-angle from the aspect ratio.
    Ray top = screenPointToRay({}, Quat::identity(), 60.f, full, 400, 600);
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * kRad2Deg, 30.f, 1e-3f);
    Ray right = screenPointToRay({}, Quat::identity(), 60.f, full, 800, 300);
    // tan 30 is about 0.577 and the aspect ratio is 800 / 600, which gives x / z of about 0.770.
    EXPECT_NEAR(right.direction.x / right.direction.z, std::tan(30.f * kDeg2Rad) * 800.f / 600.f, 1e-4f);
    // A camera drawing into the right half: its centre is at x = 600.
    Ray half = screenPointToRay({}, Quat::identity(), 60.f, Viewport{400, 0, 400, 600}, 600, 300);
    EXPECT_TRUE(approx(half.direction, {0, 0, 1}, 1e-5f));
    EXPECT_THROW(screenPointToRay({}, Quat::identity(), 0.f, full, 0, 0), std::invalid_argument);
    EXPECT_THROW(screenPointToRay({}, Quat::identity(), 60.f, Viewport{0, 0, 0, 600}, 0, 0), std::invalid_argument);
}

TEST_F(Raycasts, ThroughTheScreenPicksTheObjectUnderTheFinger) {
    box("Lever", {0, -1, 10}, {1, 1, 1});
    const Viewport vp{0, 0, 1000, 1000};
    // (0,-1,10) from the origin: 1/10 down, i.e. tan(-5.71 deg); fov 90: ndc y = -0.1 -> pixel 450.
    Ray ray = screenPointToRay({}, Quat::identity(), 90.f, vp, 500, 450);
    auto hit = world.raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Lever");
    // Pixel 700 lies 0.4 above the centre in ndc, so at z = 10 the ray is 4 up, well over the
    // lever.
    EXPECT_FALSE(world.raycast(screenPointToRay({}, Quat::identity(), 90.f, vp, 500, 700)));
}

} // namespace ns::test
