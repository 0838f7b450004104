// The drive wheel, the train's speed measure and the junction triggers on a bare rail, physics headless.
#include "app/GameSetup.h"
#include "level/TrainController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rail.h"
#include "platform/physics/RailGuide.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsSystem.h"
#include "train/MoveTrain.h"
#include "train/TrainSelfControll.h"
#include "train/TurnIndicator.h"
#include "train/TurnManager.h"
#include "train/TurnReset.h"
#include "train/testmoveDummy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace ns;

namespace {

constexpr float kFrame = 1.f / 60.f;

// One wheel set on a straight rail along +Z, its own body the train's engine body.
struct WheelRig {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    TrainController* controller = nullptr;
    GameObject* wheel = nullptr;
    Rigidbody* rb = nullptr;
    MoveTrain* drive = nullptr;
    TrainSelfControll* train = nullptr;

    // Runs no frame, so a test can still change fields such as MaxSpeed or isCustomAI before the
    // components start. An empty selTrain leaves the preference unwritten, which tests the
    // default. With dummy set, testmoveDummy takes the place of MoveTrain and is used through the
    // same base pointer.
    explicit WheelRig(bool canDrive = true, std::optional<int> selTrain = 1, bool dummy = false) {
        if (selTrain) PrefsSystem::of(engine).setInt("SelTrain", *selTrain);
        controller = &engine.createObject("GameManager").addComponent<TrainController>();
        std::vector<Vec3> line;
        // 401 points half a unit apart make 200 units of track, so a wheel starting at z = 10 has
        // room in both directions.
        for (int i = 0; i <= 400; ++i)
            line.push_back({0.f, 0.f, float(i) * 0.5f});
        engine.createObject("Rail").addComponent<Rail>().setPoints(line);
        GameObject& root = engine.createObject("Train");
        wheel = &engine.createObject("Wheels", &root);
        // The height equals the wheel radius, so the wheel starts resting on the rail line instead
        // of falling onto it or overlapping it.
        wheel->transform().setPosition({0.f, 0.3f, 10.f});
        rb = &wheel->addComponent<Rigidbody>();
        rb->setMass(0.8f);
        auto& cyl = wheel->addComponent<CylinderCollider>();
        // Axis 0 is x, across the track, so the cylinder can roll along z.
        cyl.setDirection(0);
        cyl.setRadius(0.3f);
        wheel->addComponent<RailGuide>().wheelRadius = 0.3f;
        drive = dummy ? &wheel->addComponent<testmoveDummy>() : &wheel->addComponent<MoveTrain>();
        drive->CanDrive = canDrive;
        train = &root.addComponent<TrainSelfControll>();
        // The train measures its speed on this body, which here is the wheel itself.
        train->engineRb = rb;
        // High enough that the top speed does not cut the drive in the tests that leave it alone.
        train->MaxSpeed = 100.f;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    // Rounds to whole frames: 3.8 s is 228 frames and 0.4 s is 24. Plain truncation could lose a
    // frame to float error.
    void seconds(float s) { frames(int(std::lround(s * 60.f))); }
    // The length of the velocity, so it does not tell forwards from backwards.
    float speed() const { return rb->velocity().magnitude(); }
};

} // namespace

TEST(MoveTrain, StartSetsBodyLimitsLayerRulesAndFindsTheController) {
    WheelRig rig;
    rig.frames(1);
    // None of these references was set by the rig; the drive has to find the controller, the train
    // and its own body by itself.
    EXPECT_EQ(rig.drive->Controller, rig.controller);
    EXPECT_EQ(rig.drive->Scont, rig.train);
    EXPECT_EQ(rig.drive->rb, rig.rb);
    EXPECT_FLOAT_EQ(rig.rb->maxAngularVelocity(), 50.f);
    EXPECT_FLOAT_EQ(rig.rb->angularDrag(), 0.8f);
    EXPECT_TRUE(rig.drive->TempBoolForSpeed);
    PhysicsWorld& w = *rig.engine.system<PhysicsWorld>();
    // Of layers 0, 8 and 10, the mixed pairs pass through each other, while 8 and 10 still collide
    // within themselves.
    EXPECT_FALSE(w.layersCollide(0, 8));
    EXPECT_TRUE(w.layersCollide(8, 8));
    EXPECT_FALSE(w.layersCollide(8, 10));
    EXPECT_FALSE(w.layersCollide(0, 10));
    EXPECT_TRUE(w.layersCollide(10, 10));
}

TEST(MoveTrain, PowerAndSpeedFactorFollowTheSelectedTrain) {
    struct Case {
        std::optional<int> selTrain;
        int power;
        float factor;
    };
    // An unset selection counts like train 1. Trains 1 and 2 share the weaker drive, and 3 and 6
    // the stronger one.
    for (const Case& c :
         {Case{std::nullopt, 40, 4.5f}, Case{1, 40, 4.5f}, Case{2, 40, 4.5f}, Case{3, 80, 5.f}, Case{6, 80, 5.f}}) {
        WheelRig rig(true, c.selTrain);
        rig.controller->Accel = 1.f;
        // Half a second at full throttle gets the wheel moving, so the speed comparison below is
        // not just zero against zero.
        rig.frames(30);
        EXPECT_EQ(rig.drive->power, c.power) << c.selTrain.value_or(0);
        EXPECT_FLOAT_EQ(rig.drive->TrainSpeed, float(c.power));
        // The speed shown is the body's velocity times the factor of the selected train, so
        // CurSpeed and MaxSpeed are not in the physics world's units.
        EXPECT_NEAR(rig.train->CurSpeed, rig.speed() * c.factor, 1e-3f) << c.selTrain.value_or(0);
    }
}

TEST(MoveTrain, DragFollowsTheThrottle) {
    struct Case {
        float accel;
        float drag;
    };
    // Below full throttle the drag is 4 - 3.6 times the throttle: 0.5 gives 2.2 and 0.999 gives
    // 0.4036. At exactly 1 it drops to 0, a jump that the 0.999 case pins down.
    for (const Case& c : {Case{1.f, 0.f}, Case{0.999f, 0.4036f}, Case{0.5f, 2.2f}, Case{0.f, 4.f}}) {
        WheelRig rig;
        rig.controller->Accel = c.accel;
        rig.frames(3);
        EXPECT_NEAR(rig.rb->drag(), c.drag, 1e-4f) << c.accel;
        EXPECT_FLOAT_EQ(rig.rb->mass(), 0.8f);
    }
}

TEST(MoveTrain, BrakeRaisesDragToTenInFourSecondsFromAClosedThrottleAndHoldsIt) {
    WheelRig rig;
    rig.frames(3);
    // The ramp starts from the drag of a closed throttle. Rising by 1.5 a second, it needs (10 -
    // 4) / 1.5 = 4 s to reach 10.
    ASSERT_FLOAT_EQ(rig.rb->drag(), 4.f);
    rig.controller->Breaking = true;
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.rb->mass(), 10.f);
    EXPECT_EQ(rig.drive->TrainSpeed, 0.f);
    // Together with the frame above this is still under four seconds; the 0.4 s that follow carry
    // it past.
    rig.seconds(3.8f);
    EXPECT_LT(rig.rb->drag(), 10.f);
    rig.seconds(0.4f);
    EXPECT_GE(rig.rb->drag(), 10.f);
    // The ramp stops after the step that reaches 10, so it may overshoot by one step's rise: 1.5 *
    // 0.02 = 0.03.
    EXPECT_LT(rig.rb->drag(), 10.f + 1.5f * 0.02f + 1e-4f);
    const float held = rig.rb->drag();
    rig.seconds(2.f);
    EXPECT_FLOAT_EQ(rig.rb->drag(), held);
    EXPECT_FLOAT_EQ(rig.rb->mass(), 10.f);
    // Releasing restores the throttle's mass and drag on the next step.
    rig.controller->Breaking = false;
    // Two frames last 0.033 s, longer than the 0.02 s step used above, so at least one physics
    // step sees the released brake.
    rig.frames(2);
    EXPECT_FLOAT_EQ(rig.rb->mass(), 0.8f);
    EXPECT_FLOAT_EQ(rig.rb->drag(), 4.f);
}

TEST(MoveTrain, AWheelThatCannotDriveNeverDrivesButBrakes) {
    // Both rigs get the same throttle and time. The driven one shows that the setup can move at
    // all, so the idle one's standstill comes from CanDrive.
    WheelRig idle(false), driven(true);
    for (WheelRig* r : {&idle, &driven}) {
        r->controller->Accel = 1.f;
        r->seconds(2.f);
    }
    EXPECT_LT(idle.speed(), 0.01f);
    EXPECT_GT(driven.speed(), 1.f);
    idle.controller->Accel = 0.f; // as the brake button does: a raised throttle would release the brake
    idle.controller->Breaking = true;
    idle.frames(2);
    EXPECT_FLOAT_EQ(idle.rb->mass(), 10.f);
    EXPECT_GT(idle.rb->drag(), 0.f);
}

TEST(MoveTrain, NoDriveAtTopSpeed) {
    WheelRig rig;
    rig.train->MaxSpeed = 0.f; // CurSpeed 0 is already at the top speed
    rig.controller->Accel = 1.f;
    rig.seconds(2.f);
    EXPECT_LT(rig.speed(), 0.01f);
    // Top speed takes away the push but not the throttle's drag rule, so at full throttle the
    // train rolls freely and is not slowed by drag.
    EXPECT_FLOAT_EQ(rig.rb->drag(), 0.f);
}

TEST(MoveTrain, FreezeStopsAndHoldsUntilReleasedAndLimitedFreezeSetsDrags) {
    WheelRig rig;
    rig.controller->Accel = 1.f;
    rig.seconds(3.f);
    ASSERT_GT(rig.speed(), 1.f);
    // Sent from the root, the way down to the drive on the child object.
    rig.wheel->transform().root().gameObject().broadcastMessage("FreezTrain");
    // The constraint covers rotation only; that the wheel also stops moving along the track is
    // shown by the speed checks that follow.
    EXPECT_EQ(rig.rb->constraints(), RigidbodyConstraints::FreezeRotation);
    rig.frames(1);
    EXPECT_LT(rig.speed(), 0.01f);
    rig.seconds(2.f);
    EXPECT_LT(rig.speed(), 0.01f);
    rig.wheel->transform().root().gameObject().broadcastMessage("unFreezTrain");
    EXPECT_EQ(rig.rb->constraints(), RigidbodyConstraints::None);
    // The throttle has stayed at 1 throughout, so the train sets off again by itself once
    // released.
    rig.seconds(1.f);
    EXPECT_GT(rig.speed(), 0.5f);

    rig.wheel->transform().root().gameObject().broadcastMessage("LimitedFreez");
    EXPECT_FLOAT_EQ(rig.rb->drag(), 10.f);
    // Unlike the linear drag, the angular drag is not rewritten by the driving step, so it still
    // reads 10 after the next frames.
    EXPECT_FLOAT_EQ(rig.rb->angularDrag(), 10.f);
    rig.frames(2);
    EXPECT_FLOAT_EQ(rig.rb->drag(), 0.f); // the next driving step sets the drag from the throttle
    EXPECT_FLOAT_EQ(rig.rb->angularDrag(), 10.f);
}

TEST(MoveTrain, AiModeAndTheDummyDriveWithoutAController) {
    WheelRig ai;
    // Set before the first frame, while the drive has not yet started.
    ai.drive->isCustomAI = true;
    WheelRig dummy(true, 1, /*dummy=*/true);
    for (WheelRig* r : {&ai, &dummy}) {
        // Removed before a frame has run, so the drive never gets a controller to hold. The rig's
        // own pointer is cleared because it would dangle.
        r->engine.destroy(r->engine.find("GameManager"));
        r->controller = nullptr;
        r->seconds(2.f);
        EXPECT_EQ(r->drive->Controller, nullptr);
        // Without a throttle to follow, push, mass and drag are fixed values, the same for the AI
        // mode and the dummy.
        EXPECT_FLOAT_EQ(r->drive->TrainSpeed, 10.f);
        EXPECT_FLOAT_EQ(r->rb->mass(), 1.5f);
        EXPECT_FLOAT_EQ(r->rb->drag(), 1.f);
        EXPECT_GT(r->speed(), 0.5f);
    }
    dummy.wheel->sendMessage("FreezTrain");
    dummy.frames(1);
    EXPECT_LT(dummy.speed(), 0.01f);
}

TEST(TrainSelfControll, SnapsExactlyThreeBelowTopSpeedToTheTopSpeed) {
    struct Case {
        float velocity;
        float shown;
    };
    // Train 3 has a factor of 5, so 3.4 gives 17, exactly 3 below the top speed of 20, and is
    // shown as 20. The neighbours 3 and 3.6 show their plain 15 and 18, so the jump is not a
    // range.
    for (const Case& c : {Case{3.4f, 20.f}, Case{3.f, 15.f}, Case{3.6f, 18.f}}) {
        Engine engine;
        [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
        PrefsSystem::of(engine).setInt("SelTrain", 3);
        GameObject& body = engine.createObject("Body");
        auto& rb = body.addComponent<Rigidbody>();
        // Gravity would add to the velocity during the frame and spoil the exact match with 17.
        rb.setUseGravity(false);
        auto& t = engine.createObject("Train").addComponent<TrainSelfControll>();
        t.engineRb = &rb;
        t.MaxSpeed = 20.f;
        rb.setVelocity({0.f, 0.f, c.velocity});
        engine.frame(kFrame);
        EXPECT_FLOAT_EQ(t.CurSpeed, c.shown) << c.velocity;
        // Three trains are built in turn, each in a new engine, so the static pointer has to move
        // to the newest one.
        EXPECT_EQ(TrainSelfControll::instance, &t);
    }
}

TEST(TrainSelfControll, HintsShowOnlyWhenTheTrainShowsHelp) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& t = engine.createObject("Train").addComponent<TrainSelfControll>();
    GameObject& hint = engine.createObject("AccelHelp");
    hint.setActive(false);
    t.AccelHelp = &hint;
    // Asked to show while CanShowHelp is still false, so the request has to be dropped.
    t.AccelHelper3D(true);
    EXPECT_FALSE(hint.activeSelf());
    t.CanShowHelp = true;
    t.AccelHelper3D(true);
    EXPECT_TRUE(hint.activeSelf());
    // The same method also has to be reachable as a message that carries a bool, not just by a
    // direct call.
    t.gameObject().sendMessage("AccelHelper3D", false);
    EXPECT_FALSE(hint.activeSelf());
}

namespace {

// A junction trigger with a branch of one collider each side, and an engine collider on a kinematic body
// that can be moved into it.
struct JunctionRig {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    TrainController* controller = nullptr;
    TurnManager* manager = nullptr;
    BoxCollider* trigger = nullptr;
    BoxCollider* left = nullptr;
    BoxCollider* right = nullptr;
    GameObject* engineBody = nullptr;

    // The trigger reaches from z = -10 to 10. The branches lie 50 to each side, so the engine
    // passes between them without touching their colliders. The closing frame lets the junction
    // apply its default, after the tracks and DefaultLeft are set.
    explicit JunctionRig(bool defaultLeft) {
        controller = &engine.createObject("GameManager").addComponent<TrainController>();
        GameObject& j = engine.createObject("Junction");
        trigger = &j.addComponent<BoxCollider>();
        trigger->setIsTrigger(true);
        trigger->setSize({6.f, 6.f, 20.f});
        GameObject& l = engine.createObject("LeftTrack", &j);
        GameObject& r = engine.createObject("RightTrack", &j);
        l.transform().setPosition({-50.f, 0.f, 0.f});
        r.transform().setPosition({50.f, 0.f, 0.f});
        left = &engine.createObject("Rails", &l).addComponent<BoxCollider>();
        right = &engine.createObject("Rails", &r).addComponent<BoxCollider>();
        manager = &j.addComponent<TurnManager>();
        manager->LeftTrack = &l.transform();
        manager->RightTrack = &r.transform();
        manager->DefaultLeft = defaultLeft;
        engineBody = &engine.createObject("Locomotive");
        engineBody->transform().setPosition({0.f, 0.f, -100.f});
        auto& rb = engineBody->addComponent<Rigidbody>();
        // The body is moved by setting its position; being kinematic, it is not pulled down by
        // gravity or pushed aside between frames.
        rb.setIsKinematic(true);
        engineBody->addComponent<BoxCollider>().setSize({2.f, 2.f, 8.f});
        GameObject& ec = engine.createObject("EngineCollider", engineBody);
        ec.addComponent<BoxCollider>().setIsTrigger(true);
        engine.frame(kFrame);
    }
    // Moves 2 units a frame, far less than the trigger's depth of 20, so the engine cannot skip
    // over it. It starts at -100 again on every call, so one rig can pass the junction repeatedly.
    void driveThrough() {
        for (float z = -100.f; z <= 100.f; z += 2.f) {
            engineBody->transform().setPosition({0.f, 0.f, z});
            engine.frame(kFrame);
        }
    }
};

} // namespace

TEST(TurnManager, DefaultBranchUntilARequestWhileTheEngineIsInside) {
    struct Case {
        bool defaultLeft;
        bool requestLeft;
        bool requestRight;
        bool leftOn;
        bool disarmed;
    };
    // The first two rows make no request and keep the default branch with the trigger still on.
    // The last two ask for the side opposite to the default, which switches the branch and turns
    // the trigger off.
    for (const Case& c : {Case{true, false, false, true, false}, Case{false, false, false, false, false},
                          Case{false, true, false, true, true}, Case{true, false, true, false, true}}) {
        JunctionRig rig(c.defaultLeft);
        // Checked before the engine comes near: the default branch is set up at the start, not on
        // entry.
        EXPECT_EQ(rig.left->enabled(), c.defaultLeft);
        EXPECT_EQ(rig.right->enabled(), !c.defaultLeft);
        rig.controller->LeftTurn = c.requestLeft;
        rig.controller->RightTurn = c.requestRight;
        rig.driveThrough();
        EXPECT_EQ(rig.left->enabled(), c.leftOn) << c.defaultLeft << c.requestLeft << c.requestRight;
        EXPECT_EQ(rig.right->enabled(), !c.leftOn);
        EXPECT_EQ(rig.trigger->enabled(), !c.disarmed);
    }
}

TEST(TurnManager, AJunctionPassedWithoutARequestCanStillBeSwitchedLater) {
    JunctionRig rig(false);
    rig.driveThrough();
    EXPECT_TRUE(rig.right->enabled());
    // The first pass left the trigger on, so this later request still has something to act on when
    // the engine comes round again.
    rig.controller->turnLeft(true);
    rig.driveThrough();
    EXPECT_TRUE(rig.left->enabled());
    EXPECT_FALSE(rig.right->enabled());
    EXPECT_FALSE(rig.trigger->enabled());
}

TEST(TurnTriggers, IndicatorShowsTheArrowForFourSecondsAndResetGoesAtTheFirstEntry) {
    JunctionRig rig(false);
    GameObject& leftArrow = rig.engine.createObject("LeftArrow");
    GameObject& rightArrow = rig.engine.createObject("RightArrow");
    leftArrow.setActive(false);
    rightArrow.setActive(false);
    // The left arrow comes first and the right one second; TurnIndicator picks by this order.
    rig.controller->TurnIndicators = {&leftArrow, &rightArrow};
    GameObject& ind = rig.engine.createObject("Indicator");
    // The indicator at -60 and the reset at -40 both lie before the junction's trigger, so the
    // engine meets them one after the other on its way in.
    ind.transform().setPosition({0.f, 0.f, -60.f});
    ind.addComponent<BoxCollider>().setIsTrigger(true);
    ind.addComponent<TurnIndicator>().isLeft = true;
    GameObject& reset = rig.engine.createObject("Reset");
    reset.transform().setPosition({0.f, 0.f, -40.f});
    reset.addComponent<BoxCollider>().setIsTrigger(true);
    reset.addComponent<TurnReset>();
    // The id is kept because the reset object is destroyed during the run. Using the reference
    // afterwards would read a dead object, while resolving the id gives null.
    const ObjectId resetId = reset.id();

    for (float z = -100.f; z <= -30.f; z += 2.f) {
        rig.engineBody->transform().setPosition({0.f, 0.f, z});
        rig.engine.frame(kFrame);
        // The exact float comparison holds because z moves in whole steps of 2, which floats
        // represent exactly. At -56 the engine's 8 long box spans -60 to -52 and so overlaps the
        // indicator.
        if (z == -56.f) {
            EXPECT_TRUE(leftArrow.activeSelf());
            EXPECT_FALSE(rightArrow.activeSelf());
        }
    }
    EXPECT_EQ(rig.engine.resolve(resetId), nullptr);
    // 250 frames are a little over four seconds, enough to outlast the arrow's time even if it had
    // been started in the last frame of the approach.
    for (int f = 0; f < 4 * 60 + 10; ++f)
        rig.engine.frame(kFrame);
    EXPECT_FALSE(leftArrow.activeSelf());
}
