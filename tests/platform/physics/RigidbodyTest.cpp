/*
 * Runs the physics world in fixed 0.02 s steps and compares the motion of bodies with values
 * worked out by hand, for gravity, drag, forces, the spin cap, frozen axes and collider ownership.
 * The usual pattern is to build objects, turn gravity off where it would blur the result, set a
 * velocity or force, call steps() and then read the Rigidbody or the Transform. The using lines
 * give one fixture several suite names, so results are grouped by topic.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CylinderCollider.h"

#include <cmath>

namespace ns::test {

using RigidbodyFalls = PhysicsTest;

TEST_F(RigidbodyFalls, UnderGravityOntoABoxAndComesToRest) {
    // The floor is 1 thick and centred at -0.5, which puts its top at y = 0; a ball of radius 0.5
    // therefore rests at y = 0.5.
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& b = ball("Ball", {0, 3, 0});
    auto* rb = b.getComponent<Rigidbody>();
    steps(10);
    // Free fall: v = g t after 0.2 s (semi-implicit Euler, within a step's worth).
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.2f, 0.2f);
    EXPECT_LT(b.transform().position().y, 3.f);
    // The 2.5 m drop takes about 0.7 s, so these 3 s leave ample time to settle.
    steps(150);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.f, 0.05f);
}

TEST_F(RigidbodyFalls, WithoutGravityItStays) {
    GameObject& b = ball("Ball", {0, 3, 0});
    b.getComponent<Rigidbody>()->setUseGravity(false);
    steps(20);
    EXPECT_FLOAT_EQ(b.transform().position().y, 3.f);
}

using RigidbodyDrag = PhysicsTest;

TEST_F(RigidbodyDrag, ScalesVelocityByOneMinusDragTimesStepEachStep) {
    struct Case {
        float drag;
        int steps;
    };
    // Drag 10 keeps 0.8 of the speed per step, so 10 becomes 5.12 after three. Drag 60 would give
    // 1 - 1.2 = -0.2, and the clamp at 0 means the ball stops instead of reversing.
    for (Case c : {Case{0.f, 10}, Case{1.f, 10}, Case{4.f, 5}, Case{10.f, 3}, Case{60.f, 2}}) {
        GameObject& b = ball("Ball" + std::to_string(c.drag), {0, 0, 0});
        auto* rb = b.getComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setDrag(c.drag);
        rb->setVelocity({0, 0, 10});
        steps(c.steps);
        const float expected = 10.f * std::pow(std::max(0.f, 1.f - c.drag * 0.02f), float(c.steps));
        EXPECT_NEAR(rb->velocity().z, expected, 1e-3f) << "drag " << c.drag;
        // Every case starts its ball at the origin, so the old one is removed and a step run
        // before the next is made.
        engine.destroy(b);
        steps(1);
    }
}

TEST_F(RigidbodyDrag, AngularDragActsOnSpin) {
    GameObject& b = ball("Ball", {0, 0, 0});
    auto* rb = b.getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setAngularDrag(2.f);
    // A spin of 3 stays below the default cap of 7, so drag alone changes it: 3 * 0.96^5 is about
    // 2.446.
    rb->setAngularVelocity({3, 0, 0});
    steps(5);
    EXPECT_NEAR(rb->angularVelocity().x, 3.f * std::pow(1.f - 2.f * 0.02f, 5.f), 1e-3f);
}

using RigidbodyForces = PhysicsTest;

TEST_F(RigidbodyForces, ContinuousForceActsForOneStepOnly) {
    GameObject& b = ball("Ball", {0, 0, 0}, 0.5f, 2.f);
    auto* rb = b.getComponent<Rigidbody>();
    rb->setUseGravity(false);
    steps(1);
    rb->addForce({10, 0, 0});
    steps(1);
    // With mass 2, a force of 10 accelerates by 5, which over 0.02 s adds 0.1 to the velocity.
    EXPECT_NEAR(rb->velocity().x, 10.f / 2.f * 0.02f, 1e-4f);
    steps(3); // cleared: no further acceleration
    EXPECT_NEAR(rb->velocity().x, 10.f / 2.f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyForces, RelativeTorqueTurnsAboutTheLocalAxis) {
    GameObject& b = engine.createObject("Wheel");
    b.transform().setRotation(Quat::angleAxis(90.f, Vec3::up())); // local X now points along world -Z
    auto& cyl = b.addComponent<CylinderCollider>();
    cyl.setDirection(0);
    auto& rb = b.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    steps(1);
    rb.addRelativeTorque({5, 0, 0});
    steps(1);
    const Vec3 w = rb.angularVelocity();
    // A torque wrongly applied about the world X axis would show up in w.x; applied about the
    // local axis it gives a negative w.z.
    EXPECT_LT(w.z, -0.01f);
    EXPECT_NEAR(w.x, 0.f, 1e-4f);
    EXPECT_NEAR(w.y, 0.f, 1e-4f);
}

TEST_F(RigidbodyForces, AngularSpeedIsCappedAtMaxAngularVelocity) {
    GameObject& b = ball("Ball", {0, 0, 0});
    auto* rb = b.getComponent<Rigidbody>();
    rb->setUseGravity(false);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 7.f);
    rb->setAngularVelocity({0, 30, 0});
    steps(1);
    // The cap has to come after drag: capping first would leave 7 * 0.999 = 6.993, outside the
    // tolerance.
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7.f, 1e-3f);
    rb->setMaxAngularVelocity(50.f);
    // The spin was cut to 7 above, so it is set again; under the higher cap only the default
    // angular drag of 0.05 acts, leaving 29.97.
    rb->setAngularVelocity({0, 30, 0});
    steps(1);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 30.f * (1.f - 0.05f * 0.02f), 1e-2f);
}

using RigidbodyFreezes = PhysicsTest;

TEST_F(RigidbodyFreezes, RotationFrozenOnAllAxesLeavesPositionFree) {
    GameObject& b = ball("Ball", {0, 5, 0});
    auto* rb = b.getComponent<Rigidbody>();
    // The spin is set before the freeze, so the constraint must cancel existing rotation as well
    // as ignore the torque added later.
    rb->setAngularVelocity({2, 3, 4});
    rb->setConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY |
                       RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    const Quat before = b.transform().rotation();
    rb->addTorque({10, 10, 10});
    steps(10);
    EXPECT_TRUE(approx(rb->angularVelocity(), Vec3::zero()));
    EXPECT_NEAR(Quat::dot(before, b.transform().rotation()), 1.f, 1e-5f);
    EXPECT_LT(b.transform().position().y, 4.9f); // still falls
}

TEST_F(RigidbodyFreezes, PositionFreezePerAxisAndFreezeAll) {
    GameObject& b = ball("Ball", {0, 5, 0});
    auto* rb = b.getComponent<Rigidbody>();
    rb->setConstraints(RigidbodyConstraints::FreezePositionY);
    rb->setVelocity({1, 0, 0});
    steps(10);
    // Gravity is still on, so an unchanged y comes from the freeze alone, while x moves freely by
    // 1 m/s * 0.2 s = 0.2.
    EXPECT_FLOAT_EQ(b.transform().position().y, 5.f);
    EXPECT_NEAR(b.transform().position().x, 0.2f, 1e-3f);
    rb->setConstraints(RigidbodyConstraints::FreezeAll);
    const Vec3 p = b.transform().position();
    rb->addForce({100, 100, 100});
    steps(10);
    EXPECT_TRUE(approx(b.transform().position(), p));
    // Lifting the freeze lets gravity act again; the push given while frozen must not come back
    // and carry the ball upwards.
    rb->setConstraints(RigidbodyConstraints::None);
    steps(10);
    EXPECT_LT(b.transform().position().y, p.y);
}

using RigidbodyShapes = PhysicsTest;

TEST_F(RigidbodyShapes, ChildCollidersJoinTheNearestBodyAbove) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& root = engine.createObject("Cart");
    root.transform().setPosition({0, 2, 0});
    auto& rb = root.addComponent<Rigidbody>();
    GameObject& left = engine.createObject("Left", &root);
    left.transform().setLocalPosition({-1, 0, 0});
    left.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    GameObject& right = engine.createObject("Right", &root);
    right.transform().setLocalPosition({1, 0, 0});
    right.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    steps(120);
    // Both boxes rest on the floor as one rigid cart: level, origin a quarter metre up.
    EXPECT_NEAR(root.transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(left.transform().position().y, right.transform().position().y, 0.02f);
    EXPECT_EQ(left.getComponent<Collider>()->attachedRigidbody(), &rb);
    // The two child colliders add no bodies of their own, and the static floor is not counted
    // either.
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(RigidbodyShapes, ABodyAddedAtRunTimeTakesOverAStaticCollider) {
    GameObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    steps(5);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.f);
    EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), nullptr);
    // Until now the crate was static and hung in the air; the new body must claim the existing
    // collider and start to fall, about 0.2 m in ten steps.
    auto& rb = crate.addComponent<Rigidbody>();
    steps(10);
    EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), &rb);
    EXPECT_LT(crate.transform().position().y, 2.9f);
}

TEST_F(RigidbodyShapes, ATransformMovedByGameCodeTeleportsTheBody) {
    GameObject& b = ball("Ball", {0, 0, 0});
    b.getComponent<Rigidbody>()->setUseGravity(false);
    // These steps give the body a pose at the origin first, so the test shows that a later
    // Transform write wins over it.
    steps(2);
    b.transform().setPosition({5, 6, 7});
    steps(1);
    EXPECT_TRUE(approx(b.transform().position(), Vec3{5, 6, 7}, 1e-4f));
}

TEST_F(RigidbodyShapes, AKinematicBodyFollowsItsTransformAndPushes) {
    box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& pusher = box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
    auto& kin = pusher.addComponent<Rigidbody>();
    kin.setIsKinematic(true);
    GameObject& b = ball("Ball", {0, 0.5f, 0});
    steps(20);
    for (int i = 0; i < 100; ++i) {
        // Moving 0.05 per step for 100 steps takes the pusher from -3 to 2. It meets the ball at x
        // = -1, where the half width and the radius add up to 1.
        pusher.transform().translate({0.05f, 0, 0}, true);
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.f, 1e-3f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);
    // The pusher's front face ends at 2.5, so a ball still ahead of it is centred near 3 or
    // beyond; the bound leaves room for contact error.
    EXPECT_GT(b.transform().position().x, 2.4f);
}

TEST_F(RigidbodyShapes, BadSizesAreRejectedNamingTheObject) {
    GameObject& o = engine.createObject("Odd");
    auto& c = o.addComponent<CapsuleCollider>();
    try {
        c.setRadius(-1.f);
        FAIL() << "negative radius accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Odd\""), std::string::npos);
    }
    // The axis is given as an index, as with the 0 for X used on the cylinder above, and 3 is out
    // of range.
    EXPECT_THROW(c.setDirection(3), std::invalid_argument);
    EXPECT_THROW(o.addComponent<Rigidbody>().setMass(0.f), std::invalid_argument);
}

} // namespace ns::test
