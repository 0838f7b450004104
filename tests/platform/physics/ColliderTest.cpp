/*
 * Checks colliders that have no Rigidbody of their own: they must follow their transforms, carry
 * moving bodies and leave the physics world with their objects. The tests change transforms or the
 * object tree, run physics steps so that the world picks the change up, and then look at recorded
 * events, resting heights, ray hits or the collider count. A mesh collider placed under a body is
 * the case that must stay out of the world.
 */
#include "PhysicsFixture.h"

#include "platform/physics/MeshCollider.h"

namespace ns::test {

using StaticColliders = PhysicsTest;

// Without gravity the ball stays at the origin, so each enter and exit comes from moving the gate.
TEST_F(StaticColliders, FollowTheirTransformsWhenGameCodeMovesThemOrAParent) {
    world.setGravity({0, 0, 0});
    GameObject& b = ball("Ball", {0, 0, 0}, 0.25f);
    auto& log = b.addComponent<EventRecorder>();
    GameObject& crossing = engine.createObject("Crossing");
    crossing.transform().setPosition({10, 0, 0});
    GameObject& gate = engine.createObject("Gate", &crossing);
    auto& c = gate.addComponent<BoxCollider>();
    c.setIsTrigger(true);
    steps(2);
    EXPECT_TRUE(log.events.empty());
    crossing.transform().setPosition({0, 0, 0}); // the parent moves, the trigger with it
    steps(1);
    EXPECT_EQ(log.count("enter Gate"), 1);
    gate.transform().setLocalPosition({0, 5, 0}); // and the child on its own
    steps(1);
    EXPECT_EQ(log.count("exit Gate"), 1);
    // Re-parented under a far object: still followed.
    GameObject& far = engine.createObject("Far");
    far.transform().setPosition({0, -5, 0});
    // The gate keeps its local (0, 5, 0), which under (0, -5, 0) puts it back on the ball and
    // gives a second enter.
    gate.transform().setParent(&far.transform(), false);
    steps(1);
    EXPECT_EQ(log.count("enter Gate"), 2);
    engine.destroy(crossing);
    steps(2);
    EXPECT_EQ(log.count("exit Gate"), 1); // the gate lives on under its new parent
    EXPECT_TRUE(gate.getComponent<Collider>()->isInWorld());
}

TEST_F(StaticColliders, ATriangleMeshCarriesABodyAndRefusesToJoinOne) {
    // Two triangles form a 20 x 20 square at height 0; their index order makes the cross product
    // of the edges from the first corner, second corner before third, point up.
    GameObject& ground = engine.createObject("Terrain");
    ground.addComponent<MeshCollider>().setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                {0, 2, 1, 0, 3, 2});
    GameObject& b = ball("Ball", {0, 2, 0});
    steps(100);
    // A ball of radius 0.5 at rest has its centre 0.5 above the surface.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.03f);
    // Cast away from the ball at the origin, so the mesh is what it meets.
    auto hit = world.raycast({3, 5, 3}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Terrain");
    EXPECT_NEAR(hit->point.y, 0.f, 1e-4f);
    GameObject& cart = engine.createObject("Cart");
    cart.addComponent<Rigidbody>();
    GameObject& shell = engine.createObject("Shell", &cart);
    shell.addComponent<MeshCollider>().setMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    steps(1);
    EXPECT_FALSE(shell.getComponent<Collider>()->isInWorld());
    EXPECT_TRUE(engine.log().contains("MeshCollider on \"Shell\" is under the Rigidbody of \"Cart\""));
    // One vertex leaves 0 as the sole valid index, so the 1 is refused.
    EXPECT_THROW(shell.getComponent<MeshCollider>()->setMesh({{0, 0, 0}}, {0, 0, 1}), std::invalid_argument);
}

TEST_F(StaticColliders, ManyComeAndGoWithScenesWithoutStaleState) {
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> made;
        GameObject& root = engine.createObject("Track");
        for (int i = 0; i < 400; ++i) {
            GameObject& piece = engine.createObject("Piece", &root);
            // Centred at -0.5 and 1 high, each piece has its top at 0, so together they form one
            // long floor.
            piece.transform().setPosition({float(i), -0.5f, 0});
            piece.addComponent<BoxCollider>().setSize({1, 1, 2});
        }
        // Lands on a different piece each round, at x = 10, 60 and 110, so leftovers of an earlier
        // round would have a chance to show.
        GameObject& b = ball("Ball", {float(round * 50 + 10), 1.f, 0});
        steps(60);
        EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f) << "round " << round;
        engine.destroy(root);
        engine.destroy(b);
        steps(1);
        // Destroying the root takes its 400 pieces along; with the ball gone too, nothing may be
        // left.
        EXPECT_EQ(world.colliderCount(), 0u);
    }
}

} // namespace ns::test
