/*
 * Runs wheel sets along rails and checks the guiding: rolling tied to travel, curves, forks,
 * joined rails, derailing, and whole trains on bogies. Rails and wheel sets are built first and
 * given a speed or a torque; the guide finds its rail once physics steps run. Tests with a
 * starting speed set the matching spin too, speed divided by radius, so that the wheels roll from
 * the first step. Steps last 0.02 s, which turns the step counts into distances.
 */
#include "PhysicsFixture.h"
#include "TrackBuilder.h"

#include "platform/physics/PivotJoint.h"

#include <numbers>

namespace ns::test {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Turns its body about the local X axle every physics step, as a drive wheel does.
class AxleTorque : public Component {
    NS_COMPONENT(AxleTorque)
public:
    float torque = 0.f;
    // Applied anew at every physics step and about the local axis, so the drive turns with the
    // axle through a curve.
    void fixedUpdate() override { getComponent<Rigidbody>()->addRelativeTorque({torque, 0, 0}); }
};

} // namespace

class RailGuides : public PhysicsTest {
protected:
    // Runs n steps and returns the largest distance of the guide from its line over them.
    float run(RailGuide& g, int n) {
        // Steps singly so that a short excursion is not missed. Steps without guidance are left
        // out, so a wheel set that came off early would still return a small value; check
        // isGuided() as well.
        float worst = 0.f;
        for (int i = 0; i < n; ++i) {
            steps(1);
            if (g.isGuided()) worst = std::max(worst, g.lateralOffset());
        }
        return worst;
    }
};

TEST_F(RailGuides, TorqueDrivesAlongAStraightRailWithRollingTiedToTravel) {
    makeRail(engine, "Straight", straightPoints({0, 0, 0}, {0, 0, 1}, 300.f));
    GameObject& w = makeWheelSet(engine, "Wheels", {0, 0, 2}, 0.45f);
    w.addComponent<AxleTorque>().torque = 3.f;
    auto& g = *w.getComponent<RailGuide>();
    auto& rb = *w.getComponent<Rigidbody>();
    const float worst = run(g, 200);
    ASSERT_TRUE(g.isGuided());
    EXPECT_EQ(g.currentRail()->gameObject().name(), "Straight");
    const float v = rb.velocity().z;
    EXPECT_GT(v, 5.f); // positive torque about local X: toward +Z
    // Rolling without slip means speed = spin times radius; the tolerance is one percent of the
    // speed.
    EXPECT_NEAR(v, rb.angularVelocity().x * 0.45f, 0.01f * v);
    EXPECT_NEAR(g.speedAlong(), v, 1e-3f);
    EXPECT_LT(worst, 0.01f);
    EXPECT_NEAR(w.transform().position().x, 0.f, 0.01f);
    // The axle rides one wheel radius above the rail.
    EXPECT_NEAR(w.transform().position().y, 0.45f, 0.01f);
    // The rail starts at z = 0 and runs along +Z, so distance along it and z are the same number.
    EXPECT_NEAR(g.distanceAlong(), w.transform().position().z, 0.01f);
    // Torque about X turns into travel only: the axle stays across the track and level.
    EXPECT_NEAR(w.transform().right().x, 1.f, 1e-3f);
}

TEST_F(RailGuides, NegativeTorqueOrAReversedWheelSetRunsTheOtherWay) {
    makeRail(engine, "Straight", straightPoints({0, 0, 0}, {0, 0, 1}, 100.f));
    GameObject& back = makeWheelSet(engine, "Back", {0, 0, 50}, 0.5f);
    back.addComponent<AxleTorque>().torque = -2.f;
    // Faces -Z, so the same positive torque that drives others toward +Z takes it the other way.
    GameObject& turned = makeWheelSet(engine, "Turned", {0, 0, 20}, 0.5f, Vec3::back());
    turned.addComponent<AxleTorque>().torque = 2.f;
    steps(100);
    EXPECT_LT(back.getComponent<Rigidbody>()->velocity().z, -1.f);
    EXPECT_LT(turned.getComponent<Rigidbody>()->velocity().z, -1.f);
    EXPECT_EQ(turned.getComponent<RailGuide>()->directionOnRail(), -1);
    // The speed is positive although the wheel set runs against the rail's direction: its sign
    // goes by the way the wheel set faces.
    EXPECT_GT(turned.getComponent<RailGuide>()->speedAlong(), 1.f);
}

TEST_F(RailGuides, DragMassAndAngularDragSlowTheRollingWheelSet) {
    makeRail(engine, "Straight", straightPoints({0, 0, 0}, {0, 0, 1}, 200.f));
    GameObject& free = makeWheelSet(engine, "Free", {0, 0, 10}, 0.5f);
    GameObject& dragged = makeWheelSet(engine, "Dragged", {3, 0, 10}, 0.5f);
    makeRail(engine, "Second", straightPoints({3, 0, 0}, {0, 0, 1}, 200.f));
    for (GameObject* o : {&free, &dragged}) {
        o->getComponent<Rigidbody>()->setVelocity({0, 0, 10});
        // 10 m/s at radius 0.5 is a spin of 20.
        o->getComponent<Rigidbody>()->setAngularVelocity({20, 0, 0});
    }
    dragged.getComponent<Rigidbody>()->setDrag(2.f);
    steps(50);
    EXPECT_NEAR(free.getComponent<Rigidbody>()->velocity().z, 10.f, 0.2f);
    // After one second the dragged one must have lost more than half its speed without having
    // stopped dead.
    EXPECT_LT(dragged.getComponent<Rigidbody>()->velocity().z, 5.f);
    EXPECT_GT(dragged.getComponent<Rigidbody>()->velocity().z, 0.5f);
}

TEST_F(RailGuides, RotationFreezeStopsTheWheelSetAtOnce) {
    makeRail(engine, "Straight", straightPoints({0, 0, 0}, {0, 0, 1}, 200.f));
    GameObject& w = makeWheelSet(engine, "Wheels", {0, 0, 5}, 0.5f);
    auto& rb = *w.getComponent<Rigidbody>();
    auto& drive = w.addComponent<AxleTorque>();
    drive.torque = 5.f;
    steps(100);
    ASSERT_GT(rb.velocity().z, 5.f);
    // Travel is tied to rolling, so a wheel set that may not turn may not move either.
    rb.setConstraints(RigidbodyConstraints::FreezeRotation);
    steps(1);
    EXPECT_LT(std::fabs(rb.velocity().z), 0.05f);
    const float z = w.transform().position().z;
    steps(50); // still pushed by the torque, still held
    EXPECT_NEAR(w.transform().position().z, z, 0.01f);
    // The torque has been acting all along, so letting go is enough to set it moving again.
    rb.setConstraints(RigidbodyConstraints::None);
    steps(50);
    EXPECT_GT(rb.velocity().z, 1.f);
}

TEST_F(RailGuides, FollowsCurvesAtFortyMetresPerSecondWithinOneCentimetre) {
    struct Case {
        float radius;
        bool right;
    };
    for (Case c : {Case{60.f, true}, Case{150.f, false}, Case{300.f, true}}) {
        // A fresh engine per radius keeps the rails of one case from lying under the next.
        Engine e;
        auto& w2 = e.addSystem<PhysicsWorld>();
        auto lead = straightPoints({0, 0, -20}, {0, 0, 1}, 20.f);
        makeRail(e, "Lead", lead);
        GameObject& arc = makeRail(e, "Arc", arcPoints({0, 0, 0}, 0.f, c.radius, kPi / 2, c.right));
        const Rail& arcRail = *arc.getComponent<Rail>();
        const Vec3 exit = arcRail.endPoint();
        // Starts at the arc's end point along its end tangent, so the line goes on without a gap
        // or a kink.
        makeRail(e, "Exit", straightPoints(exit, arcRail.at(arcRail.length()).tangent, 200.f));
        GameObject& w = makeWheelSet(e, "Wheels", {0, 0, -18}, 0.5f);
        auto& rb = *w.getComponent<Rigidbody>();
        rb.setAngularDrag(0.f); // no losses: the speed must survive the curve
        rb.setVelocity({0, 0, 40});
        rb.setAngularVelocity({80, 0, 0});
        auto& g = *w.getComponent<RailGuide>();
        float worst = 0.f;
        bool sawArc = false;
        // The 20 m lead, a quarter circle and 30 m of exit, at 40 m/s times 0.02 s = 0.8 m per
        // step. Radius 60 gives 144.2 m, or 180 steps.
        const int n = int((20.f + c.radius * kPi / 2 + 30.f) / 0.8f);
        for (int i = 0; i < n; ++i) {
            const auto before = w2.stepCount();
            // steps() serves the fixture's world, so this loop runs frames of the local engine
            // until its own step counter moves.
            while (w2.stepCount() == before)
                e.frame(0.02f);
            ASSERT_TRUE(g.isGuided()) << "radius " << c.radius << " step " << i;
            worst = std::max(worst, g.lateralOffset());
            // Remembers that the arc was used at some step, so reaching the exit another way would
            // not pass.
            sawArc |= g.currentRail() == &arcRail;
        }
        EXPECT_TRUE(sawArc);
        EXPECT_EQ(g.currentRail()->gameObject().name(), "Exit") << c.radius;
        EXPECT_LT(worst, 0.01f) << "radius " << c.radius;
        // 0.8 is two percent of the starting speed.
        EXPECT_NEAR(rb.velocity().magnitude(), 40.f, 0.8f) << "radius " << c.radius;
        // The axle turned with the track: across the exit straight.
        const Vec3 across = Vec3::cross(Vec3::up(), arcRail.at(arcRail.length()).tangent);
        // Either end of the axle may point this way, hence the absolute value; 0.999 allows about
        // 2.6 degrees.
        EXPECT_GT(std::fabs(Vec3::dot(w.transform().right(), across)), 0.999f) << c.radius;
    }
}

TEST_F(RailGuides, AtAForkTakesTheBranchWhoseCollidersAreEnabled) {
    for (bool leftOn : {true, false}) {
        Engine e;
        auto& w2 = e.addSystem<PhysicsWorld>();
        // Colliders on layers 0 and 8 no longer push each other.
        w2.setLayerCollision(0, 8, false);
        makeRail(e, "Trunk", straightPoints({0, 0, 0}, {0, 0, 1}, 10.f));
        GameObject& left = makeRail(e, "Left", arcPoints({0, 0, 10}, 0.f, 50.f, 0.6f, false));
        GameObject& right = makeRail(e, "Right", arcPoints({0, 0, 10}, 0.f, 50.f, 0.6f, true));
        // Each branch carries its rail colliders as a child subtree, as a junction's branches do.
        for (GameObject* branch : {&left, &right}) {
            GameObject& bed = e.createObject(branch->name() + "Bed", branch);
            // The arc is 50 x 0.6 = 30 m long, so 15 m along is its middle, and the bed is as long
            // as the branch.
            bed.transform().setPosition(branch->getComponent<Rail>()->at(15.f).point);
            bed.addComponent<BoxCollider>().setSize({1.5f, 0.2f, 30.f});
        }
        // Exactly one branch is open, and both ways round are tried, so a choice by creation order
        // would fail one of them.
        left.transform().child(0).gameObject().getComponent<Collider>()->setEnabled(leftOn);
        right.transform().child(0).gameObject().getComponent<Collider>()->setEnabled(!leftOn);
        GameObject& w = makeWheelSet(e, "Wheels", {0, 0, 2}, 0.5f);
        w.getComponent<Rigidbody>()->setVelocity({0, 0, 10});
        w.getComponent<Rigidbody>()->setAngularVelocity({20, 0, 0});
        auto& g = *w.getComponent<RailGuide>();
        float worst = 0.f;
        // 3 s at 10 m/s is 30 m: 8 m of trunk, then about 22 m into a branch of 30 m.
        for (int i = 0; i < 150; ++i) {
            e.frame(0.02f);
            worst = std::max(worst, g.lateralOffset());
        }
        ASSERT_TRUE(g.isGuided());
        EXPECT_EQ(g.currentRail()->gameObject().name(), leftOn ? "Left" : "Right");
        EXPECT_LT(worst, 0.01f);
        // Left of travel along +Z is -X.
        if (leftOn)
            EXPECT_LT(w.transform().position().x, -1.f);
        else
            EXPECT_GT(w.transform().position().x, 1.f);
    }
}

TEST_F(RailGuides, RailsJoinEndToEndAndTheWheelSetRunsTheSecondBackwards) {
    makeRail(engine, "A", straightPoints({0, 0, 0}, {0, 0, 1}, 10.f));
    // B is drawn from its far end back to where A ends.
    makeRail(engine, "B", straightPoints({0, 0, 30}, {0, 0, -1}, 20.f));
    GameObject& w = makeWheelSet(engine, "Wheels", {0, 0, 1}, 0.5f);
    w.getComponent<Rigidbody>()->setVelocity({0, 0, 8});
    w.getComponent<Rigidbody>()->setAngularVelocity({16, 0, 0});
    auto& g = *w.getComponent<RailGuide>();
    // From z = 1 it reaches about 17, which on B, measured from its start at z = 30, is 13 m
    // along.
    steps(100); // 16 m
    ASSERT_TRUE(g.isGuided());
    EXPECT_EQ(g.currentRail()->gameObject().name(), "B");
    EXPECT_NEAR(g.distanceAlong(), 30.f - w.transform().position().z, 0.02f);
    // Still positive on a rail run backwards, since the wheel set goes the way it faces.
    EXPECT_GT(g.speedAlong(), 7.f);
}

TEST_F(RailGuides, AboveTheDerailSpeedTheWheelSetLeavesTheTrackAndHitsTheGround) {
    makeRail(engine, "Lead", straightPoints({0, 0, -20}, {0, 0, 1}, 20.f));
    // The last argument is the speed limit of this rail: 12 lies between the 11 m/s of the slow
    // wheel set and the 16 m/s of the fast one.
    makeRail(engine, "SharpCurve", arcPoints({0, 0, 0}, 0.f, 30.f, kPi / 2, true), 12.f);
    // The top is at -0.6 + 0.5 = -0.1, just below the wheels of a guided set, so contact means
    // that the set has dropped.
    box("Terrain", {0, -0.6f, 0}, {200, 1, 200}).setTag("Ground");
    GameObject& slow = makeWheelSet(engine, "Slow", {0, 0, -19}, 0.5f);
    slow.getComponent<Rigidbody>()->setVelocity({0, 0, 11});
    slow.getComponent<Rigidbody>()->setAngularVelocity({22, 0, 0});
    // Starts ahead of the slow one, so the two move apart.
    GameObject& fast = makeWheelSet(engine, "Fast", {0, 0, -10}, 0.5f);
    fast.getComponent<Rigidbody>()->setVelocity({0, 0, 16});
    fast.getComponent<Rigidbody>()->setAngularVelocity({32, 0, 0});
    auto& hits = fast.addComponent<EventRecorder>();
    // In 0.8 s the fast one covers 12.8 m and passes the curve's start 10 m away; the slow one
    // covers 8.8 of its 19 m and is still on the lead.
    steps(40);
    // The lead straight has no limit; on the curve the fast one goes.
    EXPECT_FALSE(slow.getComponent<RailGuide>()->derailed());
    EXPECT_TRUE(fast.getComponent<RailGuide>()->derailed());
    EXPECT_EQ(fast.getComponent<RailGuide>()->currentRail(), nullptr);
    EXPECT_TRUE(engine.log().contains("derailed"));
    EXPECT_TRUE(engine.log().contains("\"SharpCurve\""));
    // Two more seconds bring the slow one well into the curve, so the second look at it is the one
    // that tests the limit.
    steps(100);
    // One enter for the whole contact: a body that stays on the ground must not report it again.
    EXPECT_EQ(hits.count("collide Terrain"), 1);
    EXPECT_FALSE(slow.getComponent<RailGuide>()->derailed());
    EXPECT_LT(slow.getComponent<RailGuide>()->lateralOffset(), 0.01f);
}

TEST_F(RailGuides, RunningOffTheEndOfTheLineReleasesTheWheelSet) {
    makeRail(engine, "Short", straightPoints({0, 0, 0}, {0, 0, 1}, 5.f));
    GameObject& w = makeWheelSet(engine, "Wheels", {0, 0, 3}, 0.5f);
    w.getComponent<Rigidbody>()->setVelocity({0, 0, 5});
    w.getComponent<Rigidbody>()->setAngularVelocity({10, 0, 0});
    // The end is 2 m away at 5 m/s, so it is passed after about 20 steps; the other 40 let the
    // body fall.
    steps(60);
    EXPECT_TRUE(w.getComponent<RailGuide>()->derailed());
    EXPECT_TRUE(engine.log().contains("end of rail \"Short\""));
    // Below the guided height of 0.5, with no ground there to catch it.
    EXPECT_LT(w.transform().position().y, 0.3f);
}

TEST_F(RailGuides, ARailSwitchedOffUnderTheWheelsDerailsUnlessAnotherTakesOver) {
    GameObject& first = makeRail(engine, "Piece", straightPoints({0, 0, 0}, {0, 0, 1}, 50.f));
    GameObject& spare = makeRail(engine, "Spare", straightPoints({0, 0, 0}, {0, 0, 1}, 50.f));
    // Switched off before the first step, so the guide can pick no rail but the first of the two
    // on this line.
    spare.setActive(false);
    GameObject& w = makeWheelSet(engine, "Wheels", {0, 0, 10}, 0.5f);
    auto& g = *w.getComponent<RailGuide>();
    steps(2);
    ASSERT_EQ(g.currentRail(), first.getComponent<Rail>());
    // Both switches happen between two steps, with the spare on first, so the guide finds a
    // replacement at its next step.
    spare.setActive(true);
    first.setActive(false);
    steps(1);
    EXPECT_EQ(g.currentRail(), spare.getComponent<Rail>());
    EXPECT_FALSE(g.derailed());
    // Now no active rail is left on the line, and the same loss ends in a derailment.
    spare.setActive(false);
    steps(1);
    EXPECT_TRUE(g.derailed());
    EXPECT_TRUE(engine.log().contains("RailGuide on \"Wheels\": derailed when rail \"Spare\" was taken from under it"));
}

TEST_F(RailGuides, NoRailNearbyLeavesTheBodyFreeAndSaysSo) {
    makeRail(engine, "Far", straightPoints({50, 0, 0}, {0, 0, 1}, 5.f));
    GameObject& w = makeWheelSet(engine, "Lost", {0, 0, 0}, 0.5f);
    steps(3);
    EXPECT_FALSE(w.getComponent<RailGuide>()->isGuided());
    // Three steps ran but the message is there once: it is not repeated at each step.
    EXPECT_EQ(engine.log().count("RailGuide on \"Lost\": no guiding rail within 1 m"), 1u);
    EXPECT_LT(w.transform().position().y, 0.5f);
}

// A 40 kg body pivoted on two 5 kg bogies, each pivoted on two 1 kg wheel sets driven by axle torque.
struct BogieTrain {
    // The pointers refer to objects of the engine passed to the builder, so use them while that
    // engine lives.
    GameObject* body = nullptr;
    // Filled in step with the wheels list, rearmost axle first.
    std::vector<RailGuide*> guides;
    std::vector<Rigidbody*> wheels;
};

// z is the middle of the body, torque goes to each of the four axles, and x shifts the whole train
// sideways onto another line.
BogieTrain buildBogieTrain(Engine& engine, float z, float torque, float x = 0.f) {
    // The return type is spelled out because a plain lambda would deduce a value and try to copy
    // the object.
    auto makeBody = [&](const std::string& name, const Vec3& at, const Vec3& size, float mass) -> GameObject& {
        GameObject& o = engine.createObject(name);
        // The train tests switch off contact within layer 8, so parts on it do not push against
        // each other.
        o.setLayer(8);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        o.addComponent<Rigidbody>().setMass(mass);
        return o;
    };
    BogieTrain t;
    t.body = &makeBody("Loco", {x, 2.f, z}, {2.5f, 1.f, 10.f}, 40.f);
    for (float bz : {-3.5f, 3.5f}) {
        // The cast drops the fraction, which gives the names "Bogie-3" and "Bogie3".
        GameObject& bogie = makeBody("Bogie" + std::to_string(int(bz)), {x, 0.9f, z + bz}, {1.8f, 0.3f, 2.6f}, 5.f);
        auto& pivot = t.body->addComponent<PivotJoint>();
        pivot.connectedBody = bogie.getComponent<Rigidbody>();
        // In the body's own space: its centre at 2.0 less 1.1 is 0.9, the height of the bogie's
        // centre.
        pivot.anchor = {0, -1.1f, bz};
        for (float wz : {-1.f, 1.f}) {
            GameObject& w = makeWheelSet(engine, "Axle", {x, 0, z + bz + wz}, 0.5f);
            w.addComponent<AxleTorque>().torque = torque;
            // At radius 0.5 a spin of 50 is 25 m/s, so the drive cannot speed the train up without
            // end.
            w.getComponent<Rigidbody>()->setMaxAngularVelocity(50.f);
            t.guides.push_back(w.getComponent<RailGuide>());
            t.wheels.push_back(w.getComponent<Rigidbody>());
            auto& j = bogie.addComponent<PivotJoint>();
            j.connectedBody = w.getComponent<Rigidbody>();
            // From the bogie's 0.9 down by 0.4 is 0.5, the height of the axle.
            j.anchor = {0, -0.4f, wz};
        }
    }
    return t;
}

// Through a reverse curve: the wheel sets stay on their lines and the body stays upright over them.
TEST_F(RailGuides, AHeavyBodyOnBogiesRunsAnSCurveSteadily) {
    world.setLayerCollision(8, 8, false);
    makeRail(engine, "Lead", straightPoints({0, 0, -40}, {0, 0, 1}, 40.f));
    GameObject& a = makeRail(engine, "RightBend", arcPoints({0, 0, 0}, 0.f, 80.f, 0.7f, true));
    const Rail& ra = *a.getComponent<Rail>();
    // Starts where the first bend ends, on its heading of 0.7, and turns back by the same angle,
    // so the line leaves parallel to the lead.
    GameObject& b = makeRail(engine, "LeftBend", arcPoints(ra.endPoint(), 0.7f, 80.f, 0.7f, false));
    const Rail& rbRail = *b.getComponent<Rail>();
    makeRail(engine, "Out", straightPoints(rbRail.endPoint(), rbRail.at(rbRail.length()).tangent, 300.f));
    // The axles stand at z = -29.5, -27.5, -22.5 and -20.5, inside the lead that runs from -40 to
    // 0.
    BogieTrain train = buildBogieTrain(engine, -25.f, 15.f);
    // An upright body has up().y = 1 and any lean lowers it, so the tilt starts at 1 and keeps the
    // minimum.
    float worst = 0.f, worstTilt = 1.f;
    for (int i = 0; i < 600; ++i) {
        steps(1);
        for (RailGuide* g : train.guides) {
            ASSERT_TRUE(g->isGuided()) << g->gameObject().name() << " step " << i;
            worst = std::max(worst, g->lateralOffset());
        }
        worstTilt = std::min(worstTilt, train.body->transform().up().y);
    }
    // The first guide is the rearmost axle; once it is on the last rail the whole train is through
    // the curves.
    EXPECT_EQ(train.guides.front()->currentRail()->gameObject().name(), "Out");
    EXPECT_GT(train.body->getComponent<Rigidbody>()->velocity().magnitude(), 18.f);
    EXPECT_LT(worst, 0.01f);
    // A lean of at most about 2.6 degrees over the whole run.
    EXPECT_GT(worstTilt, 0.999f);
}

// Freezing the wheel sets' rotation stops the whole train in one step, keeps it there under torque, and
// lets it go again when released.
TEST_F(RailGuides, FrozenWheelSetsHoldTheirHeavyTrainAtOnce) {
    world.setLayerCollision(8, 8, false);
    makeRail(engine, "Line", straightPoints({0, 0, -40}, {0, 0, 1}, 400.f));
    BogieTrain train = buildBogieTrain(engine, -25.f, 15.f);
    auto& bodyRb = *train.body->getComponent<Rigidbody>();
    // Four axles at torque 15 and radius 0.5 push with up to 120 N on about 54 kg, so 6 s give
    // somewhat less than 13 m/s.
    steps(300);
    ASSERT_GT(bodyRb.velocity().magnitude(), 10.f);
    for (Rigidbody* w : train.wheels) {
        // Only the wheel sets are stopped by hand. The body and bogies keep their speed, so the
        // joints have to bring them to rest within the next step.
        w->setVelocity({});
        w->setAngularVelocity({});
        w->setConstraints(RigidbodyConstraints::FreezeRotation);
    }
    steps(1);
    EXPECT_LT(bodyRb.velocity().magnitude(), 0.02f);
    const float z = train.body->transform().position().z;
    steps(100);
    // The axle torque still acts during these two seconds, so the locked wheels must not creep.
    EXPECT_NEAR(train.body->transform().position().z, z, 0.01f);
    for (Rigidbody* w : train.wheels)
        w->setConstraints(RigidbodyConstraints::None);
    steps(50);
    EXPECT_GT(bodyRb.velocity().magnitude(), 0.5f);
}

// The hold reaches only the bodies joined to the locked wheel sets: a second train on the next line rolls on,
// and the locked one rolls again once its wheels are let go.
TEST_F(RailGuides, ALockedTrainHoldsItselfOnlyAndRollsAgainWhenUnlocked) {
    world.setLayerCollision(8, 8, false);
    makeRail(engine, "Line", straightPoints({0, 0, -40}, {0, 0, 1}, 400.f));
    // 8 m to the side, far beyond the 2.5 m width of a body, so the trains do not touch.
    makeRail(engine, "Other", straightPoints({8, 0, -40}, {0, 0, 1}, 400.f));
    BogieTrain held = buildBogieTrain(engine, -25.f, 15.f);
    BogieTrain other = buildBogieTrain(engine, -25.f, 15.f, 8.f);
    auto& heldBody = *held.body->getComponent<Rigidbody>();
    auto& otherBody = *other.body->getComponent<Rigidbody>();
    steps(200);
    ASSERT_GT(heldBody.velocity().magnitude(), 5.f);
    for (Rigidbody* w : held.wheels) {
        w->setVelocity({});
        w->setAngularVelocity({});
        w->setConstraints(RigidbodyConstraints::FreezeRotation);
    }
    // Read just before the locking step; one step of drive adds only about 0.04 m/s, so an older
    // value would prove less.
    const float before = otherBody.velocity().magnitude();
    steps(1);
    EXPECT_LT(heldBody.velocity().magnitude(), 0.02f);
    EXPECT_GT(otherBody.velocity().magnitude(), before); // still driven, not held
    const float z = held.body->transform().position().z;
    steps(50);
    EXPECT_NEAR(held.body->transform().position().z, z, 0.01f);
    // Being held is not being derailed: the guides must keep their rail while locked.
    for (RailGuide* g : held.guides)
        EXPECT_TRUE(g->isGuided());
    for (Rigidbody* w : held.wheels)
        w->setConstraints(RigidbodyConstraints::None);
    steps(50);
    EXPECT_GT(heldBody.velocity().magnitude(), 0.5f);
    // The speed check takes a magnitude, so this one shows that the train moved on in its own
    // direction.
    EXPECT_GT(held.body->transform().position().z, z + 0.1f);
}

} // namespace ns::test
