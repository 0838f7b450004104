// Signals and the triggers that link the player's train, AI trains and signals.
#include "TracksideFixture.h"

#include "platform/physics/CylinderCollider.h"
#include "trackside/AiTrainTrigger.h"
#include "trackside/DummyTrainDestroyer.h"
#include "trackside/Signal.h"
#include "train/AiTrainMove.h"
#include "train/DummyAITrainMove.h"

#include <cmath>

namespace {

using nstest::TracksideFixture;

// Smallest angle between two headings in degrees, from 0 to 180. The wrap matters because the same
// pose can read as 359.99 or as -0.01: for 350 and 10 the raw difference is 340, and min(340, 20)
// gives 20.
float angleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

// A free body with a trigger box, named as the marker it plays ("AIFront", "AIBack", ...).
ns::GameObject& marker(ns::Engine& e, const std::string& name, const ns::Vec3& at) {
    // The box is one unit wide and starts at `at`; with gravity off it stays there until a test
    // teleports it into a zone. Tests keep its id, not this reference.
    ns::GameObject& o = TracksideFixture::zone(e, name, at, nullptr, {1.f, 1.f, 1.f});
    o.addComponent<ns::Rigidbody>().setUseGravity(false);
    return o;
}

// One signal post with its lamps, fine zone and gate (standing open, green lit, zone disarmed), an AI train
// (one frozen wheel body driven by AiTrainMove plus a dummy mover) and a trigger linking them at the origin.
struct Interlock {
    // Ids rather than pointers, because a destroyer trigger may remove the train: resolving its id
    // then gives null, where a pointer would dangle. They are filled in when the built function
    // runs, so they mean nothing before load().
    ns::ObjectId signal, red, green, fine, gate, train, wheel, second, trigger, trackOn, trackOff;
    // These options are read when the scene is built, so a test has to set them before load(); a
    // later change has no effect on the objects.
    ns::TriggerType type = ns::TriggerType::Activator;
    bool withSecond = false, withTracks = false, signalActive = true;

    // The returned function captures `this`, so the Interlock must still exist when the level is
    // built. It can also be called from within a larger build function, as the tests with an extra
    // marker do.
    std::function<void(ns::Engine&)> builder() {
        return [this](ns::Engine& e) {
            auto& post = e.createObject("Signal");
            post.transform().setPosition({50.f, 0.f, 0.f});
            auto& s = post.addComponent<ns::Signal>();
            auto& r = e.createObject("RedLight", &post);
            auto& g = e.createObject("GreenLight", &post);
            auto& z = TracksideFixture::zone(e, "FineZone", {60.f, 0.f, 0.f}, &post);
            // Starts disarmed so that a later active zone can be put down to Stop().
            z.setActive(false);
            auto& arm = e.createObject("Gate", &post);
            // Open is 90 degrees about z. The odd 20 degrees about y are there to show that moving
            // the arm leaves the other axes alone.
            arm.transform().setEulerAngles({0.f, 20.f, 90.f});
            s.RedLight = &r;
            s.GreenLight = &g;
            s.FineTrigger = &z;
            s.Gate = &arm;
            // Switching off the post hides its lamps, zone and gate in the hierarchy too, while
            // their own active flags keep the values set above.
            post.setActive(signalActive);

            // Wheels has to stay the first child: `wheel` below and the second train's check both
            // find it with child(0). The position is set on the wheel body, not on the train root.
            auto makeTrain = [&](const std::string& name, const ns::Vec3& at) -> ns::GameObject& {
                auto& t = e.createObject(name);
                auto& w = e.createObject("Wheels", &t);
                w.transform().setPosition(at);
                w.addComponent<ns::Rigidbody>().setUseGravity(false);
                w.addComponent<ns::CylinderCollider>().setDirection(0);
                auto& move = w.addComponent<ns::AiTrainMove>();
                move.SpeedOfTrain = 5;
                w.addComponent<ns::DummyAITrainMove>();
                return t;
            };
            auto& t = makeTrain("AITrain", {0.f, 0.f, 200.f});
            // Built inactive so that a test can tell activation by the trigger from a train that
            // was on all along. The second train stays active, so its checks rest on its movers
            // and body alone.
            t.setActive(false);
            train = t.id();
            wheel = t.transform().child(0).gameObject().id();
            if (withSecond) second = makeTrain("AITrain2", {0.f, 0.f, 300.f}).id();

            auto& trig = TracksideFixture::zone(e, "AiTrigger", {0.f, 0.f, 0.f});
            auto& at = trig.addComponent<ns::AiTrainTrigger>();
            at.type = type;
            at.Train = &t;
            at.Signal = &post;
            if (withSecond) at.SecAITrain = e.resolve(second);
            if (withTracks) {
                // The two tracks differ in two ways. The first has its collider on a child and
                // switched off, the second has it on the object itself and switched on. A crossing
                // is expected to flip both, so their order in ExtraTracks matters.
                auto& on = e.createObject("TrackOn");
                auto& onChild = TracksideFixture::zone(e, "Rail", {0.f, 0.f, 400.f}, &on);
                onChild.getComponent<ns::BoxCollider>()->setEnabled(false);
                auto& off = TracksideFixture::zone(e, "TrackOff", {0.f, 0.f, 500.f});
                at.ExtraTracks = {&on, &off};
                // The child's id is kept, since that is where this track's collider sits.
                trackOn = onChild.id();
                trackOff = off.id();
            }
            signal = post.id();
            red = r.id();
            green = g.id();
            fine = z.id();
            gate = arm.id();
            trigger = trig.id();
        };
    }
};

// All three must hold: both movers released and no constraint left on the wheel body. A false
// result therefore does not tell which part is missing. The wheel must still exist, as obj()
// throws for a destroyed one.
bool started(TracksideFixture& f, ns::ObjectId wheel) {
    auto& w = f.obj(wheel);
    return w.getComponent<ns::AiTrainMove>()->CanMove && w.getComponent<ns::DummyAITrainMove>()->CanMove &&
           w.getComponent<ns::Rigidbody>()->constraints() == ns::RigidbodyConstraints::None;
}

TEST(Signal, RedLampGoesOutOnLoadAndStopGoTurnLampsZoneAndGate) {
    TracksideFixture f;
    Interlock x;
    f.load(x.builder());
    // The builder leaves RedLight on, so finding it off here means that loading the level turned
    // it off.
    EXPECT_FALSE(f.active(x.red));
    EXPECT_TRUE(f.active(x.green));
    auto& s = *f.obj(x.signal).getComponent<ns::Signal>();
    s.Stop();
    EXPECT_TRUE(f.active(x.red));
    EXPECT_FALSE(f.active(x.green));
    EXPECT_TRUE(f.active(x.fine));
    EXPECT_TRUE(s.showsStop());
    f.seconds(2.f);
    EXPECT_GT(angleGap(f.obj(x.gate).transform().eulerAngles().z, 0.f), 0.1f) << "the arm takes 5 s";
    // Together with the 2 s above this makes 5.1 s, or 255 frames, just past the arm's travel
    // time. The first check must come midway, or an arm that jumped to its end would pass.
    f.seconds(3.1f);
    ns::Vec3 e = f.obj(x.gate).transform().eulerAngles();
    EXPECT_LT(angleGap(e.z, 0.f), 0.05f);
    EXPECT_LT(angleGap(e.y, 20.f), 0.05f);
    s.Go();
    EXPECT_FALSE(f.active(x.red));
    EXPECT_TRUE(f.active(x.green));
    EXPECT_FALSE(f.active(x.fine));
    f.seconds(5.1f);
    EXPECT_LT(angleGap(f.obj(x.gate).transform().eulerAngles().z, 90.f), 0.05f);
}

// Who enters which kind of trigger, and what follows.
TEST(AiTrainTrigger, EachTypeAnswersOnlyItsOwnEntrant) {
    struct Case {
        ns::TriggerType type;
        const char* entrant;
        bool starts, destroys, stops, goes;
    };
    using T = ns::TriggerType;
    // Each of the three types is tried with EngineCollider, AIFront and AIBack, and one row adds a
    // name that fits none. The matching pairs are Activator with EngineCollider, Destroyer with
    // AIFront, and CrossTrigger with AIBack; the other rows expect no effect.
    for (const Case k : {Case{T::Activator, "EngineCollider", true, false, true, false},
                         Case{T::Destroyer, "EngineCollider", false, false, false, false},
                         Case{T::CrossTrigger, "EngineCollider", false, false, false, false},
                         Case{T::Destroyer, "AIFront", false, true, false, false},
                         Case{T::Activator, "AIFront", false, false, false, false},
                         Case{T::CrossTrigger, "AIFront", false, false, false, false},
                         Case{T::CrossTrigger, "AIBack", false, false, false, true},
                         Case{T::Activator, "AIBack", false, false, false, false},
                         Case{T::Destroyer, "AIBack", false, false, false, false},
                         Case{T::Activator, "Coach", false, false, false, false}}) {
        const std::string label = std::string(k.entrant) + " into type " + std::to_string(int(k.type));
        TracksideFixture f;
        Interlock x;
        x.type = k.type;
        // Stays invalid when the entrant is the player's own engine, which the fixture already
        // provides; the move below uses that to choose what to teleport.
        ns::ObjectId m;
        f.load([&](ns::Engine& e) {
            x.builder()(e);
            // The conversion to std::string makes this compare the text; two const char* would
            // compare addresses. The marker waits 50 units from the trigger.
            if (std::string(k.entrant) != "EngineCollider") m = marker(e, k.entrant, {-50.f, 0.f, 0.f}).id();
        });
        // The signal stands at stop before a crossing trigger can open it.
        if (k.type == T::CrossTrigger) f.obj(x.signal).getComponent<ns::Signal>()->Stop();
        if (m.valid())
            f.obj(m).transform().setPosition({0.f, 0.f, 0.f});
        else
            f.moveTrain({0.f, 0.f, 0.f});
        f.frames(2);
        EXPECT_EQ(f.active(x.train), k.starts) << label;
        EXPECT_EQ(f.engine.resolve(x.train) == nullptr, k.destroys) << label;
        // Skipped after a destroy, because the wheel went with its train and looking it up would
        // throw.
        if (!k.destroys) {
            EXPECT_EQ(started(f, x.wheel), k.starts) << label;
        }
        const bool red = f.active(x.red);
        // Red has two sources: an activator that set the signal to stop, or the Stop() call made
        // above for crossing triggers that nothing has undone. CrossTrigger with AIFront gives
        // false || (true && true), so red stays; with AIBack it gives false || (true && false), so
        // the lamp is out.
        EXPECT_EQ(red, k.stops || (k.type == T::CrossTrigger && !k.goes)) << label;
        EXPECT_EQ(f.engine.log().contains("Crossed"), k.goes) << label;
    }
}

TEST(AiTrainTrigger, ActivatorFiresAgainEachTimeAndSkipsAnInactiveSignal) {
    for (const bool signalActive : {true, false}) {
        TracksideFixture f;
        Interlock x;
        x.signalActive = signalActive;
        f.load(x.builder());
        f.driveTo({0.f, 0.f, 0.f});
        // The train starts either way; a hidden signal keeps its lamps as built.
        EXPECT_TRUE(started(f, x.wheel)) << signalActive;
        // activeSelf is read here because a lamp under a hidden post is never active in the
        // hierarchy. A working signal has gone to stop and put green out; a hidden one still has
        // green on.
        EXPECT_EQ(f.obj(x.green).activeSelf(), !signalActive);
        // This binds only in the hidden case, where the zone must keep its disarmed state.
        EXPECT_FALSE(f.obj(x.fine).activeSelf() && !signalActive);
        if (!signalActive) continue;
        // Stopped again by hand: a second pass re-sends both.
        f.obj(x.wheel).getComponent<ns::AiTrainMove>()->CanMove = false;
        // Turns red off first, so that red at the end can only come from the second entry. The
        // train then has to leave and come back, as standing inside is not a new entry.
        f.obj(x.signal).getComponent<ns::Signal>()->Go();
        f.driveTo({-50.f, 0.f, 0.f});
        f.driveTo({0.f, 0.f, 0.f});
        EXPECT_TRUE(f.obj(x.wheel).getComponent<ns::AiTrainMove>()->CanMove);
        EXPECT_TRUE(f.active(x.red));
    }
}

TEST(AiTrainTrigger, CrossingStartsTheSecondTrainAndSwitchesTheTracks) {
    for (const bool extras : {true, false}) {
        TracksideFixture f;
        Interlock x;
        x.type = ns::TriggerType::CrossTrigger;
        // Without the extras the trigger's second train and track list stay unset, and the
        // crossing still has to open the signal.
        x.withSecond = extras;
        x.withTracks = extras;
        ns::ObjectId back;
        f.load([&](ns::Engine& e) {
            x.builder()(e);
            back = marker(e, "AIBack", {-50.f, 0.f, 0.f}).id();
        });
        // Puts green out first; otherwise a lit green lamp after the crossing would prove nothing.
        f.obj(x.signal).getComponent<ns::Signal>()->Stop();
        f.obj(back).transform().setPosition({0.f, 0.f, 0.f});
        f.frames(2);
        EXPECT_TRUE(f.active(x.green)) << extras;
        EXPECT_FALSE(f.active(x.train)) << "the first train is not the crossing trigger's to start";
        // The remaining ids were never filled in without the extras, so obj() would throw on them.
        if (!extras) continue;
        EXPECT_TRUE(started(f, f.obj(x.second).transform().child(0).gameObject().id()));
        EXPECT_TRUE(f.obj(x.trackOn).getComponent<ns::BoxCollider>()->enabled());
        EXPECT_FALSE(f.obj(x.trackOff).getComponent<ns::BoxCollider>()->enabled());
    }
}

TEST(DummyTrainDestroyer, OnlyTheDummyDestroyerMarkerRemovesTheTrain) {
    TracksideFixture f;
    ns::ObjectId train, other, destroyer;
    f.load([&](ns::Engine& e) {
        train = e.createObject("DummyTrain").id();
        TracksideFixture::zone(e, "End", {0.f, 0.f, 0.f}).addComponent<ns::DummyTrainDestroyer>().Train =
            e.resolve(train);
        other = marker(e, "AIFront", {-30.f, 0.f, 0.f}).id();
        destroyer = marker(e, "DummyDestroyer", {30.f, 0.f, 0.f}).id();
    });
    // The marker that must have no effect goes first, since the removal cannot be undone within
    // the test. It is still inside the zone when the second one arrives.
    f.obj(other).transform().setPosition({0.f, 0.f, 0.f});
    f.frames(2);
    EXPECT_NE(f.engine.resolve(train), nullptr);
    f.obj(destroyer).transform().setPosition({0.f, 0.f, 0.f});
    f.frames(2);
    EXPECT_EQ(f.engine.resolve(train), nullptr);
}

} // namespace
