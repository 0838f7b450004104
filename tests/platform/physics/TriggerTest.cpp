/*
 * Checks how the physics world reports overlaps and contacts, and which pairs of layers it
 * considers at all. Tests place boxes and balls, attach an EventRecorder to the objects of
 * interest, advance the world with steps(), and then compare the recorded strings and counts.
 * Callbacks show up only after stepping, so moving an object or changing a setting has to be
 * followed by steps() before the log is read. The trigger tests share one zone and one ball; the
 * collision and layer tests build their own objects.
 */
#include "PhysicsFixture.h"

namespace ns::test {

class Triggers : public PhysicsTest {
protected:
    // With gravity off, bodies move only when a test teleports them or gives them a velocity. The
    // zone spans -1 to 1 on each axis, and the ball of radius 0.25 waits at x = -5, well outside
    // it.
    void SetUp() override {
        world.setGravity({0, 0, 0});
        zone = &box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        zoneLog = &zone->addComponent<EventRecorder>();
        mover = &ball("Mover", {-5, 0, 0}, 0.25f);
        moverLog = &mover->addComponent<EventRecorder>();
        rb = mover->getComponent<Rigidbody>();
    }
    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    EventRecorder* zoneLog = nullptr;
    EventRecorder* moverLog = nullptr;
    Rigidbody* rb = nullptr;
};

// The first step runs with the ball still outside, so the teleport is a real change from apart to
// overlapping.
TEST_F(Triggers, EnterStayEveryStepThenExitOnBothSides) {
    steps(1);
    mover->transform().setPosition({0, 0, 0});
    steps(1);
    // Comparing the whole list, not a count, proves that the step which reports the enter reports
    // no stay as well. The next five steps then give exactly five stays.
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Mover"}));
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter Zone"}));
    steps(5);
    EXPECT_EQ(zoneLog->count("stay Mover"), 5);
    EXPECT_EQ(moverLog->count("stay Zone"), 5);
    mover->transform().setPosition({5, 0, 0});
    steps(2);
    EXPECT_EQ(zoneLog->count("exit Mover"), 1);
    EXPECT_EQ(moverLog->count("exit Zone"), 1);
    EXPECT_EQ(zoneLog->events.back(), "exit Mover");
    // The trigger never pushed anything.
    EXPECT_TRUE(approx(rb->velocity(), Vec3::zero()));
}

// The ball must cover 6.25 units, from x = -5 to 1.25, before it has left the zone, and 100 steps
// leave room for that. The unchanged speed shows that the overlap applied no force.
TEST_F(Triggers, AMovingBodyPassesThroughAndIsReported) {
    rb->setVelocity({10, 0, 0});
    steps(100);
    EXPECT_EQ(zoneLog->count("enter Mover"), 1);
    EXPECT_EQ(zoneLog->count("exit Mover"), 1);
    EXPECT_GE(zoneLog->count("stay Mover"), 1);
    EXPECT_NEAR(rb->velocity().x, 10.f, 1e-3f);
}

// Each way of ending an overlap without moving anything must still deliver one exit to the zone's
// recorder, including when the zone's own collider is the one switched off.
TEST_F(Triggers, ExitWhenTheColliderInsideIsDisabledDeactivatedOrDestroyed) {
    enum class How { Disable, Deactivate, Destroy, DisableTrigger };
    for (How how : {How::Disable, How::Deactivate, How::Destroy, How::DisableTrigger}) {
        GameObject& m = ball("Inside", {0, 0, 0}, 0.25f);
        steps(2);
        // Drops the enter and stay events of the setup steps and everything from the previous
        // round, so the counts below belong to this round alone.
        zoneLog->events.clear();
        ASSERT_EQ(zoneLog->count("exit Inside"), 0);
        switch (how) {
        case How::Disable:
            m.getComponent<Collider>()->setEnabled(false);
            break;
        case How::Deactivate:
            m.setActive(false);
            break;
        case How::Destroy:
            engine.destroy(m);
            break;
        case How::DisableTrigger:
            zone->getComponent<Collider>()->setEnabled(false);
            break;
        }
        steps(2);
        EXPECT_EQ(zoneLog->count("exit Inside"), 1) << int(how);
        // Nothing after the exit (a destroyed object still stays through the step of its frame).
        ASSERT_FALSE(zoneLog->events.empty());
        EXPECT_EQ(zoneLog->events.back(), "exit Inside") << int(how);
        // The zone is shared by all rounds, so its collider is switched back on once it has been
        // tested.
        if (how == How::DisableTrigger) zone->getComponent<Collider>()->setEnabled(true);
        // The Destroy round has already destroyed its ball. The others remove theirs here, because
        // a leftover ball named "Inside" would add events under the same name to the next round.
        if (how != How::Destroy) engine.destroy(m);
        steps(1);
    }
}

// The collider is switched off while its enter event is being delivered. The pair must still be
// closed with one exit, and no stay may follow although two more steps run with the ball in place.
TEST_F(Triggers, DisablingTheTriggerFromItsOwnCallbackEndsThePairOnce) {
    class SwitchOff : public Component {
        NS_COMPONENT(SwitchOff)
    public:
        void onTriggerEnter(Collider&) override { getComponent<Collider>()->setEnabled(false); }
    };
    zone->addComponent<SwitchOff>();
    mover->transform().setPosition({0, 0, 0});
    steps(3);
    EXPECT_EQ(zoneLog->count("enter Mover"), 1);
    EXPECT_EQ(zoneLog->count("exit Mover"), 1);
    EXPECT_EQ(zoneLog->count("stay Mover"), 0);
}

// The wall lies wholly inside the zone, but neither has a Rigidbody, so the overlap is not
// reported to either side.
TEST_F(Triggers, StaticCollidersAloneReportNothing) {
    GameObject& wall = box("Wall", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto& wallLog = wall.addComponent<EventRecorder>();
    steps(3);
    EXPECT_TRUE(wallLog.events.empty());
    EXPECT_EQ(zoneLog->count("enter Wall"), 0);
}

// The collider sits on the child and the Rigidbody on the parent. The zone is told the name of the
// collider's object, while the enter event reaches recorders on both the child and the parent.
TEST_F(Triggers, ChildColliderReportsToItsObjectAndTheBodyObject) {
    GameObject& train = engine.createObject("Train");
    train.transform().setPosition({-5, 0, 0});
    train.addComponent<Rigidbody>().setUseGravity(false);
    auto& trainLog = train.addComponent<EventRecorder>();
    GameObject& engineCollider = engine.createObject("EngineCollider", &train);
    engineCollider.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    auto& childLog = engineCollider.addComponent<EventRecorder>();
    steps(1);
    train.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(zoneLog->count("enter EngineCollider"), 1);
    EXPECT_EQ(childLog.count("enter Zone"), 1);
    EXPECT_EQ(trainLog.count("enter Zone"), 1);
}

// Two triggers do report each other when one of them hangs under a Rigidbody. The rider is 1 wide
// in x, so starting at x = -6 it touches the zone at x = -1.5 and leaves it at x = 1.5, 7.5 units
// of travel in all.
TEST_F(Triggers, ATriggerRidingOnABodyMeetsAStaticTrigger) {
    GameObject& train = engine.createObject("Train");
    train.transform().setPosition({-6, 0, 0});
    auto& rb = train.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity({10, 0, 0});
    GameObject& engineCollider = engine.createObject("EngineCollider", &train);
    engineCollider.transform().setLocalPosition({0, 0, 0});
    auto& t = engineCollider.addComponent<BoxCollider>();
    t.setIsTrigger(true);
    t.setSize({1, 1, 3});
    auto& riderLog = engineCollider.addComponent<EventRecorder>();
    steps(100);
    EXPECT_EQ(zoneLog->count("enter EngineCollider"), 1);
    EXPECT_EQ(zoneLog->count("exit EngineCollider"), 1);
    EXPECT_EQ(riderLog.count("enter Zone"), 1);
    EXPECT_EQ(riderLog.count("exit Zone"), 1);
    EXPECT_NEAR(rb.velocity().x, 10.f, 1e-3f); // triggers never push
}

using Collisions = PhysicsTest;

// The floor is 1 thick and centred at y = -0.5, so its top face lies at y = 0, where the contact
// point is expected. It has no Rigidbody, hence the null in the collision.
TEST_F(Collisions, EnterOnceWithContactPointsAndRelativeVelocity) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10}).setTag("Ground");
    GameObject& b = ball("Ball", {0, 1, 0});
    auto& log = b.addComponent<EventRecorder>();
    b.getComponent<Rigidbody>()->setVelocity({0, -5, 0});
    steps(60);
    ASSERT_EQ(log.count("collide Floor"), 1);
    const Collision& c = log.collisions.front();
    EXPECT_TRUE(c.gameObject().compareTag("Ground"));
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts.front().point.y, 0.f, 0.05f);
    EXPECT_GT(c.contacts.front().normal.y, 0.9f); // from the floor toward the ball
    EXPECT_GT(c.relativeVelocity.y, 4.f);         // the floor approaches the falling ball
}

using LayerMatrix = PhysicsTest;

// Setting a pair in one order must read back in the other, as with (0, 8) and (8, 0). A layer's
// pairing with itself is a separate entry, so 10 still meets 10 after losing 8 and 0. Valid layers
// run from 0 to 31.
TEST_F(LayerMatrix, SymmetricDefaultsOnAndRejectsBadLayers) {
    EXPECT_TRUE(world.layersCollide(0, 31));
    world.setLayerCollision(0, 8, false);
    world.setLayerCollision(8, 8, true);
    world.setLayerCollision(8, 10, false);
    world.setLayerCollision(0, 10, false);
    EXPECT_FALSE(world.layersCollide(8, 0));
    EXPECT_TRUE(world.layersCollide(8, 8));
    EXPECT_FALSE(world.layersCollide(10, 8));
    EXPECT_FALSE(world.layersCollide(10, 0));
    EXPECT_TRUE(world.layersCollide(10, 10));
    EXPECT_THROW(world.setLayerCollision(32, 0, true), std::invalid_argument);
    EXPECT_THROW((void)world.layersCollide(-1, 0), std::invalid_argument);
}

// Layer rules are applied to pairs that already exist, whether the matrix changes or an object
// moves to another layer.
TEST_F(LayerMatrix, IgnoredLayersPassThroughAndReportNothing) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& zone = box("Zone", {3, 0.5f, 0}, {1, 1, 1}, true);
    auto& zoneLog = zone.addComponent<EventRecorder>();
    GameObject& wheel = ball("Wheel", {0, 2, 0});
    wheel.setLayer(8);
    steps(5);
    world.setLayerCollision(0, 8, false); // set after the pair was seen: still takes effect
    steps(100);
    EXPECT_LT(wheel.transform().position().y, -1.f); // fell through the floor
    // Back on: a second wheel lands, and its layer change is honoured too.
    world.setLayerCollision(0, 8, true);
    // Placed at the centre of the zone with gravity off, so it stays there and only the layer
    // change below can end the overlap.
    GameObject& other = ball("Other", {3, 0.5f, 0});
    other.setLayer(8);
    other.getComponent<Rigidbody>()->setUseGravity(false);
    steps(2);
    EXPECT_EQ(zoneLog.count("enter Other"), 1);
    other.setLayer(10);
    world.setLayerCollision(0, 10, false);
    steps(2);
    EXPECT_EQ(zoneLog.count("exit Other"), 1);
}

} // namespace ns::test
