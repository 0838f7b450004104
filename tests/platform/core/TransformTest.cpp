/*
 * Checks Transform through objects made by an Engine: how a child's world pose follows from its
 * parent, how the world setters and inverse functions undo that, and what reparenting, sibling
 * order and path lookup do. The hierarchy cases share a parent that is moved, turned and scaled at
 * once, so a step left out or done in the wrong order changes the result. The last two tests use
 * objects without a parent, where local and world pose agree.
 */
#include "platform/core/Transform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ns;

namespace {

// Compares by the angle between the rotations, not by their components; the bound is strict, in
// the unit Quat::angle returns.
bool near(const Quat& a, const Quat& b) {
    return Quat::angle(a, b) < 0.05f;
}

// Members initialise in declaration order, so the engine must come first and the parent before the
// child that is created under it.
struct Hierarchy : ::testing::Test {
    Engine engine;
    GameObject& parent = engine.createObject("Parent");
    GameObject& child = engine.createObject("Child", &parent);
    void SetUp() override {
        parent.transform().setLocalPosition({10, 0, 0});
        parent.transform().setLocalRotation(Quat::euler(0, 90, 0));
        parent.transform().setLocalScale({2, 2, 2});
        // Scaled by 2 this is (0, 0, 2), turned 90 degrees about Y it is (2, 0, 0), and the
        // parent's (10, 0, 0) makes (12, 0, 0) in the world.
        child.transform().setLocalPosition({0, 0, 1});
    }
};

TEST_F(Hierarchy, WorldPoseComposesParentPositionRotationAndScale) {
    // Parent turned 90 degrees about Y maps its +Z onto world +X; scale 2 doubles the offset.
    EXPECT_TRUE(approx(child.transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(child.transform().rotation(), Quat::euler(0, 90, 0)));
    EXPECT_TRUE(approx(child.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(approx(child.transform().lossyScale(), {2, 2, 2}));
}

TEST_F(Hierarchy, SettingWorldValuesRoundTripsThroughTheParent) {
    // The setter has to undo the parent: (3, 4, 5) less (10, 0, 0) is (-7, 4, 5), turned back (-5,
    // 4, -7), halved (-2.5, 2, -3.5) as the local position.
    child.transform().setPosition({3, 4, 5});
    EXPECT_TRUE(approx(child.transform().position(), {3, 4, 5}));
    child.transform().setRotation(Quat::euler(10, 20, 30));
    EXPECT_TRUE(near(child.transform().rotation(), Quat::euler(10, 20, 30)));
    // 45 world degrees less the parent's 90 is -45, which is reported as 315.
    child.transform().setEulerAngles({0, 45, 0});
    EXPECT_TRUE(approx(child.transform().eulerAngles(), {0, 45, 0}, 1e-3f));
    // Local euler angles are relative to the parent's 90 degrees.
    EXPECT_TRUE(approx(child.transform().localEulerAngles(), {0, 315, 0}, 1e-3f));
}

TEST_F(Hierarchy, InverseTransformsUndoTransforms) {
    // Three different sizes and one negative sign, so a swapped axis or a lost sign cannot cancel
    // out.
    const Vec3 p{1.5f, -2.f, 7.f};
    EXPECT_TRUE(approx(child.transform().inverseTransformPoint(child.transform().transformPoint(p)), p));
    EXPECT_TRUE(approx(child.transform().inverseTransformDirection(child.transform().transformDirection(p)), p));
    EXPECT_TRUE(approx(child.transform().inverseTransformVector(child.transform().transformVector(p)), p));
    // A direction ignores scale and position, a vector ignores position only.
    EXPECT_TRUE(approx(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(approx(parent.transform().transformVector({0, 0, 1}), {2, 0, 0}));
}

TEST_F(Hierarchy, ReparentKeepsWorldPoseUnlessAskedNotTo) {
    const Vec3 world = child.transform().position();
    const Quat rot = child.transform().rotation();
    // Keeping the world pose without a parent moves the parent's scale into the child: 1 times 2
    // becomes a local scale of 2, and 2 / 2 is 1 again when it returns.
    child.transform().setParent(nullptr);
    EXPECT_EQ(child.transform().parent(), nullptr);
    EXPECT_EQ(parent.transform().childCount(), 0u);
    EXPECT_TRUE(approx(child.transform().position(), world));
    EXPECT_TRUE(near(child.transform().rotation(), rot));
    EXPECT_TRUE(approx(child.transform().localScale(), {2, 2, 2}));

    child.transform().setParent(&parent.transform());
    EXPECT_TRUE(approx(child.transform().position(), world));
    EXPECT_TRUE(approx(child.transform().localScale(), {1, 1, 1}));

    GameObject& other = engine.createObject("Other");
    other.transform().setLocalPosition({0, 5, 0});
    const Vec3 local = child.transform().localPosition();
    // With false the local values stay and the world pose changes: local (0, 0, 1) under (0, 5, 0)
    // lands on (0, 5, 1).
    child.transform().setParent(&other.transform(), false);
    EXPECT_TRUE(approx(child.transform().localPosition(), local));
    EXPECT_TRUE(approx(child.transform().position(), Vec3{0, 5, 0} + local));
}

TEST_F(Hierarchy, ParentingUnderOwnDescendantIsRefused) {
    EXPECT_THROW(parent.transform().setParent(&child.transform()), std::invalid_argument);
    EXPECT_THROW(parent.transform().setParent(&parent.transform()), std::invalid_argument);
    // The refused calls must leave the existing link as it was.
    EXPECT_EQ(child.transform().parent(), &parent.transform());
}

TEST_F(Hierarchy, ChildrenKeepOrderAndFindWalksPaths) {
    GameObject& second = engine.createObject("Second", &parent);
    GameObject& leaf = engine.createObject("Leaf", &second);
    EXPECT_EQ(&parent.transform().child(0), &child.transform());
    EXPECT_EQ(&parent.transform().child(1), &second.transform());
    EXPECT_EQ(second.transform().siblingIndex(), 1u);
    // Two children give the indices 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(parent.transform().child(2), std::out_of_range);
    EXPECT_EQ(parent.transform().find("Second/Leaf"), &leaf.transform());
    // The first name must be a direct child; a grandchild is not found by its bare name.
    EXPECT_EQ(parent.transform().find("Leaf"), nullptr);
    EXPECT_EQ(parent.transform().find("Second/Nope"), nullptr);
    EXPECT_EQ(&leaf.transform().root(), &parent.transform());
    EXPECT_TRUE(leaf.transform().isChildOf(parent.transform()));
    EXPECT_FALSE(parent.transform().isChildOf(leaf.transform()));
}

TEST(Transform, LookAtTurnsForwardToTheTarget) {
    Engine engine;
    GameObject& cam = engine.createObject("Cam");
    cam.transform().setPosition({0, 0, -10});
    cam.transform().lookAt(Vec3{10, 0, -10});
    EXPECT_TRUE(approx(cam.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(approx(cam.transform().up(), {0, 1, 0}));
    // Looking straight up runs parallel to the usual up axis, so another up vector is passed to
    // settle the roll.
    cam.transform().lookAt(Vec3{0, 10, -10}, Vec3::forward());
    EXPECT_TRUE(approx(cam.transform().forward(), {0, 1, 0}));
}

TEST(Transform, RotateAndTranslateInSelfOrWorldAxes) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    o.transform().setRotation(Quat::euler(0, 90, 0));
    o.transform().translate({0, 0, 2});
    EXPECT_TRUE(approx(o.transform().position(), {2, 0, 0}));
    // The flag selects world axes, so the yaw is ignored and the step goes along world +Z.
    o.transform().translate({0, 0, 2}, true);
    EXPECT_TRUE(approx(o.transform().position(), {2, 0, 2}));

    // About its own X (now world -Z after the yaw), forward tips down; about world X it would not move.
    o.transform().rotate(Vec3{90, 0, 0});
    EXPECT_TRUE(approx(o.transform().forward(), {0, -1, 0}));
    GameObject& w = engine.createObject("W");
    w.transform().setRotation(Quat::euler(0, 90, 0));
    w.transform().rotate(Vec3{90, 0, 0}, true);
    EXPECT_TRUE(approx(w.transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(approx(w.transform().up(), {0, 0, 1}));
}

} // namespace
