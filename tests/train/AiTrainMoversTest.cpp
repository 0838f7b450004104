// The movers of AI trains: the torque drive, the sliding dummy and the free-running axis mover.
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PrefsSystem.h"
#include "trackside/ActivateAiTrain.h"
#include "trackside/MoAiTrain2.h"
#include "train/AiTrainMove.h"
#include "train/DummyAITrainMove.h"
#include "train/MoveAiTrain.h"

#include <gtest/gtest.h>

namespace {

// A frame lasts 0.02 s, so a simulated second is 50 frames; the expected value for the per-frame
// cap further down counts on that number.
constexpr float kDt = 1.f / 50.f;

// Holds an engine with one registered scene, "S", whose builder runs whatever content holds at
// that moment. The builder captures this, so a Scene must stay where it was built and not be
// copied or moved. The engine is declared before systems because systems is initialised from it.
struct Scene {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    std::function<void(ns::Engine&)> content;
    Scene() {
        engine.scenes().add("S", [this](ns::Engine& e) { content(e); });
    }
    // The builder is stored before the load because the scene callback calls it; an empty
    // std::function would throw there. It runs before load returns, so ids it captured by
    // reference can be used on the next line.
    void load(std::function<void(ns::Engine&)> c) {
        content = std::move(c);
        engine.scenes().loadSceneNow("S");
    }
    // Adding 0.5 before the cast rounds to the nearest frame. A quotient that falls just short,
    // such as 49.9999 for one second, would otherwise be cut to 49 frames.
    void seconds(float s) {
        for (int i = 0; i < int(s / kDt + 0.5f); ++i)
            engine.frame(kDt);
    }
    // Dereferences without a check, so the id must belong to a live object. Inactive objects
    // resolve too, which the hider test needs.
    ns::GameObject& obj(ns::ObjectId id) { return *engine.resolve(id); }
};

TEST(AiTrainMove, StandsFrozenUntilStartTrainThenSpinsUnderItsTorque) {
    Scene s;
    ns::ObjectId wheel;
    s.load([&](ns::Engine& e) {
        auto& w = e.createObject("Wheels");
        w.addComponent<ns::Rigidbody>();
        w.addComponent<ns::SphereCollider>();
        w.addComponent<ns::AiTrainMove>().SpeedOfTrain = 2;
        wheel = w.id();
    });
    auto& rb = *s.obj(wheel).getComponent<ns::Rigidbody>();
    // No frame has run yet, so the freeze has to happen during the load itself.
    EXPECT_EQ(rb.constraints(), ns::RigidbodyConstraints::FreezeAll);
    EXPECT_FLOAT_EQ(rb.maxAngularVelocity(), ns::AiTrainMove::kMaxAngularVelocity);
    s.seconds(1.f);
    EXPECT_FLOAT_EQ(rb.angularVelocity().magnitude(), 0.f);
    // The constraints are read straight after the broadcast, with no frame between, so the message
    // handler itself has to lift them.
    s.obj(wheel).broadcastMessage(ns::Name("StartTrain"));
    EXPECT_EQ(rb.constraints(), ns::RigidbodyConstraints::None);
    s.seconds(1.f);
    // About its own x axis only.
    const ns::Vec3 w = rb.angularVelocity();
    EXPECT_GT(w.x, 0.5f);
    EXPECT_NEAR(w.y, 0.f, 1e-3f);
    EXPECT_NEAR(w.z, 0.f, 1e-3f);
}

TEST(AiTrainMove, DrivingFromTheStartIsNeverFrozen) {
    Scene s;
    ns::ObjectId wheel;
    s.load([&](ns::Engine& e) {
        auto& w = e.createObject("Wheels");
        w.addComponent<ns::Rigidbody>();
        w.addComponent<ns::SphereCollider>();
        auto& m = w.addComponent<ns::AiTrainMove>();
        // Set inside the builder, before a frame runs. No StartTrain is sent here, so a body that
        // was frozen anyway would keep zero spin and fail the check below.
        m.CanMove = true;
        m.SpeedOfTrain = 2;
        wheel = w.id();
    });
    s.seconds(0.5f);
    EXPECT_GT(s.obj(wheel).getComponent<ns::Rigidbody>()->angularVelocity().x, 0.1f);
}

// The push comes in the physics step: a display at 30, 60 or 144 frames a second turns the wheels as far.
TEST(AiTrainMove, TurnsAsFarAtEveryFrameRate) {
    // Builds a fresh scene per rate, so no spin carries over, and returns the angle turned in
    // three seconds: 90 frames at 30 fps, 180 at 60 and 432 at 144.
    auto turned = [](float fps) {
        Scene s;
        ns::ObjectId wheel;
        s.load([&](ns::Engine& e) {
            auto& w = e.createObject("Wheels");
            w.addComponent<ns::Rigidbody>();
            w.addComponent<ns::SphereCollider>();
            auto& m = w.addComponent<ns::AiTrainMove>();
            m.CanMove = true;
            m.SpeedOfTrain = 2;
            wheel = w.id();
        });
        auto& rb = *s.obj(wheel).getComponent<ns::Rigidbody>();
        float angle = 0.f;
        const float dt = 1.f / fps;
        for (int i = 0; i < int(3.f * fps + 0.5f); ++i) {
            s.engine.frame(dt);
            // Sums the speed at the end of the frame, which overshoots a little while the wheel
            // speeds up. For steady acceleration the excess is one part in the frame count, about
            // 1.1% at 30 fps and 0.2% at 144, inside the 3% allowed.
            angle += rb.angularVelocity().x * dt;
        }
        return angle;
    };
    const float at60 = turned(60.f);
    // Without this a wheel that never turned would pass, since 0 compared with 0 is within any
    // tolerance.
    ASSERT_GT(at60, 1.f);
    EXPECT_NEAR(turned(30.f), at60, 0.03f * at60);
    EXPECT_NEAR(turned(144.f), at60, 0.03f * at60);
}

TEST(DummyAITrainMove, SlidesBackwardsAlongItsOwnForwardAtSpeed) {
    Scene s;
    ns::ObjectId dummy, fast;
    s.load([&](ns::Engine& e) {
        auto& d = e.createObject("Dummy");
        d.transform().setEulerAngles({0.f, 90.f, 0.f}); // forward is +x
        d.addComponent<ns::DummyAITrainMove>();
        dummy = d.id();
        auto& q = e.createObject("Fast");
        q.addComponent<ns::DummyAITrainMove>().Speed = 4.f;
        fast = q.id();
    });
    s.seconds(1.f);
    EXPECT_NEAR(s.obj(dummy).transform().position().magnitude(), 0.f, 1e-4f) << "waits for StartTrain";
    s.obj(dummy).broadcastMessage(ns::Name("StartTrain"));
    s.obj(fast).broadcastMessage(ns::Name("StartTrain"));
    s.seconds(2.f);
    const ns::Vec3 p = s.obj(dummy).transform().position();
    // The default speed gives 1 unit a second, so two seconds end at -2, and the faster one at 4
    // ends at -8. The tolerances are a little more than one frame's travel, 0.02 and 0.08.
    EXPECT_NEAR(p.x, -2.f, 0.05f);
    EXPECT_NEAR(p.z, 0.f, 1e-3f);
    EXPECT_NEAR(s.obj(fast).transform().position().z, -8.f, 0.1f);
}

TEST(MoveAiTrain, StepsEachSetAxisSeparatelyWhileTheStoredFlagIsZero) {
    Scene s;
    auto& prefs = ns::PrefsSystem::of(s.engine);
    // Stored before the load and not zero, so reading 0 afterwards shows a write and not just a
    // default.
    prefs.setInt(ns::MoveAiTrain::kPrefKey, 7);
    ns::ObjectId diag, fastest;
    s.load([&](ns::Engine& e) {
        auto& d = e.createObject("Diagonal");
        auto& m = d.addComponent<ns::MoveAiTrain>();
        m.MovingXPlus = m.MovingZPlus = true;
        m.Speed = 3.f;
        diag = d.id();
        auto& f = e.createObject("TooFast");
        auto& n = f.addComponent<ns::MoveAiTrain>();
        n.MovingZMinus = true;
        // At 0.02 s a frame this asks for 20 units per frame, far over the cap, so 50 frames give
        // 125 units instead of 1000.
        n.Speed = 1000.f;
        fastest = f.id();
    });
    EXPECT_EQ(prefs.getInt(ns::MoveAiTrain::kPrefKey), 0) << "every load writes 0";
    s.seconds(1.f);
    const ns::Vec3 p = s.obj(diag).transform().position();
    // Both axes get the full speed. A normalised diagonal would give about 2.12 on each.
    EXPECT_NEAR(p.x, 3.f, 0.01f);
    EXPECT_NEAR(p.z, 3.f, 0.01f);
    // Capped at 2.5 per frame however fast.
    EXPECT_NEAR(s.obj(fastest).transform().position().z, -2.5f * 50.f, 0.01f);
    const auto* world = s.engine.system<ns::PhysicsWorld>();
    EXPECT_FALSE(world->layersCollide(0, 8));
    EXPECT_TRUE(world->layersCollide(8, 8));
    // Changed while the scene runs: the mover has to notice it without a reload, and x stays at
    // the 3 reached in the first second.
    prefs.setInt(ns::MoveAiTrain::kPrefKey, 1);
    s.seconds(1.f);
    EXPECT_NEAR(s.obj(diag).transform().position().x, 3.f, 0.01f);
}

TEST(ActivateAiTrain, BothHidersKeepTheirTrainOutOfSightOnLoad) {
    Scene s;
    ns::ObjectId a, b;
    s.load([&](ns::Engine& e) {
        a = e.createObject("AITrain").id();
        b = e.createObject("AITrain2").id();
        e.createObject("Hider").addComponent<ns::ActivateAiTrain>().Train = e.resolve(a);
        e.createObject("Hider2").addComponent<ns::MoAiTrain2>().ThisTrainObj = e.resolve(b);
    });
    // Checked without running a frame, so the hiding has to be done by the time the load returns.
    EXPECT_FALSE(s.obj(a).activeSelf());
    EXPECT_FALSE(s.obj(b).activeSelf());
}

} // namespace
