/*
 * Puts a train into hazards and checks whether, how and when the level fails. Each fixture test
 * places its hazard while the level loads, moves the train onto it, then reads the controller's
 * state, or the saved level result, and counts the requests for the fail screen. A barricade or a
 * tagged vehicle fails the level at once but asks for the screen only after a delay, while ground
 * contact asks for it immediately. A level that has already failed must not be failed again. The
 * last test needs no level and checks a wheel's setup in a bare engine.
 */
#include "TracksideFixture.h"
#include "app/GameSetup.h"

#include "platform/prefs/PrefsSystem.h"
#include "trackside/Barricade.h"
#include "trackside/GroundLevelFail.h"
#include "trackside/Tyrecheck.h"

namespace {

using nstest::TracksideFixture;

// A solid static box (no body) at a world position.
ns::GameObject& block(ns::Engine& e, const std::string& name, const ns::Vec3& at, const std::string& tag = {}) {
    // Without a tag argument the object keeps the tag it was created with. The box carries no
    // Rigidbody, and the crash tests rely on that to see which box was given one.
    ns::GameObject& o = e.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<ns::BoxCollider>().setSize({1.f, 1.f, 1.f});
    if (!tag.empty()) o.setTag(tag);
    return o;
}

// A coach body with its own collider beside the engine collider, so the train can touch something with a
// part that is not the engine.
ns::ObjectId addCoachCollider(TracksideFixture& f) {
    // A child of the train, 5 behind its origin, so it moves along: with the train at z = 10 this
    // box is at z = 5.
    ns::GameObject& c = f.engine.createObject("Coach1Body", &f.obj(f.train));
    c.transform().setLocalPosition({0.f, 0.f, -5.f});
    c.addComponent<ns::BoxCollider>().setSize({1.f, 1.f, 1.f});
    return c.id();
}

// Counts requests instead of looking for one, so a failure reported twice shows up as 2.
int failRequests(const TracksideFixture& f) {
    return int(std::count(f.loadRequests.begin(), f.loadRequests.end(), "LevelFail"));
}

TEST(Barricade, TheEngineHittingItFailsTheLevelAsACrashOneSecondOfGameTimeLater) {
    // Solid and trigger colliders report contact in different ways, and the barricade has to
    // answer both.
    for (const bool engineIsTrigger : {false, true}) {
        TracksideFixture f;
        f.load([&](ns::Engine& e) { block(e, "Barrier", {0.f, 0.f, 0.f}).addComponent<ns::Barricade>(); });
        f.obj(f.engineCollider).getComponent<ns::BoxCollider>()->setIsTrigger(engineIsTrigger);
        auto& c = f.ctrl();
        c.State = ns::Gamestate::LevelCompleted; // a crash after the last stop is still a crash
        f.driveTo({0.f, 0.f, 0.f}, 1);
        EXPECT_EQ(c.State, ns::Gamestate::LevelFailed) << "trigger " << engineIsTrigger;
        EXPECT_EQ(c.failTyepe, ns::FailType::Crashed);
        EXPECT_TRUE(f.engine.log().contains("CrashedEngineCollider"));
        // The delay is measured from here in game time. At half speed, one second of it takes
        // about two seconds of real time.
        const float hitAt = f.engine.time().time();
        // Game time counts, not real time: the crash shot's slow motion stretches the wait.
        f.engine.time().setTimeScale(0.5f);
        // The 3 s limit ends the loop if no request ever comes; the assertion after it then fails
        // instead of the test hanging.
        while (failRequests(f) == 0 && f.engine.time().time() - hitAt < 3.f)
            f.frames(1);
        ASSERT_EQ(failRequests(f), 1);
        EXPECT_NEAR(f.engine.time().time() - hitAt, ns::Barricade::kFailDelay, 0.05f);
    }
}

TEST(Barricade, AnythingButTheEngineColliderLeavesItStanding) {
    TracksideFixture f;
    f.load([&](ns::Engine& e) { block(e, "Barrier", {0.f, 0.f, 5.f}).addComponent<ns::Barricade>(); });
    addCoachCollider(f);
    f.driveTo({0.f, 0.f, 10.f}); // the coach collider sits on the barrier, the engine 5 m past it
    // Longer than the barricade's delay, so a wrongly started failure would have made its request
    // by now.
    f.seconds(1.5f);
    EXPECT_EQ(f.ctrl().State, ns::Gamestate::Active);
    // TimeOut is what the field holds while no crash has been recorded, so it shows that nothing
    // was written.
    EXPECT_EQ(f.ctrl().failTyepe, ns::FailType::TimeOut);
    EXPECT_EQ(failRequests(f), 0);
}

TEST(Barricade, AHitAfterTheLevelFailedChangesNothing) {
    TracksideFixture f;
    f.load([&](ns::Engine& e) { block(e, "Barrier", {0.f, 0.f, 0.f}).addComponent<ns::Barricade>(); });
    // Set before the train moves, so the contact finds the level already failed.
    f.ctrl().State = ns::Gamestate::LevelFailed;
    f.driveTo({0.f, 0.f, 0.f});
    f.seconds(1.5f);
    EXPECT_EQ(f.ctrl().failTyepe, ns::FailType::TimeOut);
    EXPECT_EQ(failRequests(f), 0);
    EXPECT_FALSE(f.engine.log().contains("Crashed"));
}

TEST(CrashCollision, TwoAITrainsInOneStepFailOnceAndEachHitOneIsThrown) {
    TracksideFixture f;
    // Ids are kept, and the objects are looked up again through the fixture after the load.
    ns::ObjectId a, b;
    f.load([&](ns::Engine& e) {
        a = block(e, "AITrainA", {0.f, 0.f, 0.f}, "AIBody").id();
        b = block(e, "AITrainB", {0.f, 0.f, -5.f}, "AIBody").id();
    });
    addCoachCollider(f);
    auto& c = f.ctrl();
    f.driveTo({0.f, 0.f, 0.f}, 1); // engine on A, coach on B in the same step
    EXPECT_EQ(c.State, ns::Gamestate::LevelFailed);
    EXPECT_EQ(c.failTyepe, ns::FailType::Crashed);
    // The boxes were made without a Rigidbody, so one found now was added by the crash. Either
    // train may be the one thrown, as the order of the two contacts is left open.
    const int thrown =
        int(f.obj(a).getComponent<ns::Rigidbody>() != nullptr) + int(f.obj(b).getComponent<ns::Rigidbody>() != nullptr);
    EXPECT_EQ(thrown, 1) << "only the first hit counts";
    // The state changes in the step of the hit, but the request must still be waiting; 1.2 s later
    // there is exactly one, not one for each train.
    EXPECT_EQ(failRequests(f), 0);
    f.seconds(1.2f);
    EXPECT_EQ(failRequests(f), 1);
}

// This vehicle already has a body, held by its constraints. The crash has to free that body
// instead of adding a second one, so both the constraints and the number of bodies are checked.
TEST(CrashCollision, ADummyVehiclesFrozenBodyIsReleasedAndKeptAsItsOnlyBody) {
    TracksideFixture f;
    ns::ObjectId dummy;
    f.load([&](ns::Engine& e) {
        auto& d = block(e, "DummyCar", {0.f, 0.f, 0.f}, "DummyAI");
        auto& rb = d.addComponent<ns::Rigidbody>();
        rb.setUseGravity(false);
        rb.setConstraints(ns::RigidbodyConstraints::FreezeAll);
        dummy = d.id();
    });
    auto& c = f.ctrl();
    f.driveTo({0.f, 0.f, 0.f}, 1);
    EXPECT_EQ(c.State, ns::Gamestate::LevelFailed);
    EXPECT_EQ(c.failTyepe, ns::FailType::Crashed);
    EXPECT_EQ(f.obj(dummy).getComponent<ns::Rigidbody>()->constraints(), ns::RigidbodyConstraints::None);
    EXPECT_EQ(f.obj(dummy).getComponents<ns::Rigidbody>().size(), 1u);
    f.seconds(1.2f);
    EXPECT_EQ(failRequests(f), 1);
}

// Each pass has one reason for no crash: first a tag that does not count in an active level, then
// a tag that does count in a level that has already failed.
TEST(CrashCollision, OtherTagsAndAnAlreadyFailedLevelAreNoCrash) {
    for (const bool failedBefore : {false, true}) {
        TracksideFixture f;
        ns::ObjectId other;
        f.load([&](ns::Engine& e) {
            other = block(e, "Thing", {0.f, 0.f, 0.f}, failedBefore ? "AIBody" : "Untagged").id();
        });
        if (failedBefore) f.ctrl().State = ns::Gamestate::LevelFailed;
        f.driveTo({0.f, 0.f, 0.f});
        f.seconds(1.2f);
        EXPECT_EQ(f.ctrl().failTyepe, ns::FailType::TimeOut) << failedBefore;
        // The box must not be thrown either, so it still has no body.
        EXPECT_EQ(f.obj(other).getComponent<ns::Rigidbody>(), nullptr);
        EXPECT_EQ(failRequests(f), 0);
    }
}

TEST(GroundLevelFail, GroundContactFailsAsACrashAtOnceAndWritesTheCondition) {
    for (const bool groundIsTrigger : {false, true}) {
        TracksideFixture f;
        f.load([&](ns::Engine& e) {
            auto& g = block(e, "Terrain", {0.f, 0.f, 0.f}, "Ground");
            g.getComponent<ns::BoxCollider>()->setIsTrigger(groundIsTrigger);
        });
        // The component goes on the train, not on the ground; the ground is recognised by its tag.
        f.obj(f.train).addComponent<ns::GroundLevelFail>();
        f.driveTo({0.f, 0.f, 0.f}, 1);
        // The fail screen has replaced the level: its result says how it ended.
        const ns::LevelResult r = ns::TrainController::levelResult();
        EXPECT_TRUE(r.failed) << "trigger " << groundIsTrigger;
        EXPECT_EQ(r.State, ns::Gamestate::LevelFailed);
        EXPECT_EQ(r.failTyepe, ns::FailType::Crashed);
        // The condition is also stored in the preferences, apart from the level result.
        EXPECT_EQ(ns::PrefsSystem::of(f.engine).getInt("LevelFailCondition"), 2);
        // Only solid contact writes the log line; the trigger route fails the level without it.
        EXPECT_EQ(f.engine.log().contains("LevelFail"), !groundIsTrigger);
        // No time is run after the contact, so the request has to be made in that same step,
        // unlike a barricade's.
        EXPECT_EQ(failRequests(f), 1);
    }
}

// As with the vehicles, one pass has the wrong tag and the other a level that has already failed.
// Neither may change the fail type, store a condition or ask for the fail screen.
TEST(GroundLevelFail, UntaggedObjectsAndAFailureAlreadyUnderWayAreLeftAlone) {
    for (const bool failedBefore : {false, true}) {
        TracksideFixture f;
        f.load([&](ns::Engine& e) { block(e, "Rock", {0.f, 0.f, 0.f}, failedBefore ? "Ground" : "Untagged"); });
        f.obj(f.train).addComponent<ns::GroundLevelFail>();
        if (failedBefore) f.ctrl().State = ns::Gamestate::LevelFailed;
        f.driveTo({0.f, 0.f, 0.f});
        EXPECT_EQ(f.ctrl().failTyepe, ns::FailType::TimeOut) << failedBefore;
        EXPECT_EQ(ns::PrefsSystem::of(f.engine).getInt("LevelFailCondition"), 0);
        EXPECT_EQ(failRequests(f), 0);
    }
}

} // namespace

namespace {

TEST(Tyrecheck, LetsTheWheelSpinFastAndSetsTheTrainLayersApart) {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    auto& world = engine.installed<ns::PhysicsWorld>("PhysicsWorld");
    // Turned off first, so that finding it on at the end proves the component turned it on.
    world.setLayerCollision(8, 8, false);
    auto& wheel = engine.createObject("Wheels1");
    auto& rb = wheel.addComponent<ns::Rigidbody>();
    wheel.addComponent<ns::Tyrecheck>();
    // Layers 0 and 8 must collide beforehand, or the later check that they do not would prove
    // nothing.
    ASSERT_TRUE(world.layersCollide(0, 8));
    // One frame lets the component start and apply its settings. Collision between layers belongs
    // to the whole physics world, so this single wheel changes it for every object on them.
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(rb.maxAngularVelocity(), 50.f);
    EXPECT_FALSE(world.layersCollide(0, 8));
    EXPECT_TRUE(world.layersCollide(8, 8));
    EXPECT_TRUE(world.layersCollide(0, 0));
}

} // namespace
