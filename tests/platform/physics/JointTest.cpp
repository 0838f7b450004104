/*
 * Checks that joints hold bodies as they should while forces act on them: a hinge to the world,
 * then a fixed and a ball joint between free balls. A joint takes its settings from public fields
 * and joins the world at a physics step, so the fields are set first and the result is read after
 * stepping. A joint without a body is reported in the log.
 */
#include "PhysicsFixture.h"

#include "platform/physics/BallJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"

namespace ns::test {

using Joints = PhysicsTest;

TEST_F(Joints, AHingeToTheWorldSwingsAboutItsAxisOnly) {
    GameObject& door = box("Door", {0.5f, 0, 0}, {1, 2, 0.1f});
    auto& rb = door.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    auto& hinge = door.addComponent<HingeJoint>();
    hinge.anchor = {-0.5f, 0, 0}; // the door's left edge, on the world origin
    hinge.axis = Vec3::up();
    steps(1);
    ASSERT_TRUE(hinge.isInWorld());
    // The push acts 1 m from the hinge line, so it turns the door about Y.
    rb.addForceAtPosition({0, 0, 20}, {1, 0, 0}, ForceMode::Impulse); // push the free edge
    rb.addForce({0, 30, 0}, ForceMode::Impulse);                      // and lift: the hinge holds it
    steps(25);
    // Carries the door's left edge back into the world, where it must still be at the origin
    // despite the lift.
    const Vec3 edge = door.transform().transformPoint({-0.5f, 0, 0});
    EXPECT_TRUE(approx(edge, Vec3::zero(), 0.02f));
    // Takes the size without the sign, so the direction of the swing is left open.
    EXPECT_GT(std::fabs(rb.angularVelocity().y), 0.5f);
    EXPECT_NEAR(rb.angularVelocity().x, 0.f, 0.05f);
    EXPECT_NEAR(rb.angularVelocity().z, 0.f, 0.05f);
    EXPECT_NEAR(door.transform().up().y, 1.f, 1e-3f);
}

TEST_F(Joints, FixedAndBallJointsHoldBodiesTogetherAndNeedABody) {
    box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& a = ball("A", {0, 3, 0});
    GameObject& b = ball("B", {2, 3, 0});
    auto& fixed = a.addComponent<FixedJoint>();
    fixed.connectedBody = b.getComponent<Rigidbody>();
    GameObject& c = ball("C", {5, 3, 0});
    auto& ball2 = b.addComponent<BallJoint>();
    ball2.connectedBody = c.getComponent<Rigidbody>();
    // B is at x = 2, so the joint sits at 3.5, midway to C at 5.
    ball2.anchor = {1.5f, 0, 0};
    steps(150);
    EXPECT_NEAR(Vec3::distance(a.transform().position(), b.transform().position()), 2.f, 0.02f);
    // 1.5 on either side of the joint point; the chain has to stay straight to keep 3.
    EXPECT_NEAR(Vec3::distance(b.transform().position(), c.transform().position()), 3.f, 0.05f);
    EXPECT_NEAR(a.transform().position().y, 0.5f, 0.05f); // landed together
    GameObject& lone = engine.createObject("Lone");
    lone.addComponent<HingeJoint>();
    // The missing body is noticed at the step, not when the component is added.
    steps(1);
    EXPECT_TRUE(engine.log().contains("HingeJoint on \"Lone\": no Rigidbody on its object"));
}

} // namespace ns::test
