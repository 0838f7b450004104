/*
 * Drives the train through scoring markers, speed zones, a crossing and a signal zone, and checks
 * the XP total, the message text and colour, and what is left of the zone afterwards. The
 * controller's level, XP, speed or horn state is set after load and before the train enters, since
 * the result depends on their values at that moment. Most cases then drive through a second time
 * to show that a zone counts once, either because its object is switched off or because its
 * component is gone.
 */
#include "TracksideFixture.h"

#include "trackside/FineTrigger.h"
#include "trackside/HornZone.h"
#include "trackside/HornZoneEnebler.h"
#include "trackside/HornZoneMainTrigger.h"
#include "trackside/SpeedZone.h"

namespace {

using nstest::near;
using nstest::TracksideFixture;

// No component is added here: the marker is known by its tag.
ns::GameObject& marker(ns::Engine& e, const ns::Vec3& at) {
    auto& m = TracksideFixture::zone(e, "XPMarker", at);
    m.setTag("XPTrigger");
    return m;
}

TEST(XPMarker, PaysOrFinesBySpeedAgainstTheLimitPlusOne) {
    struct Case {
        int level, startXP;
        float speed;
        int xp;
    };
    // The limit is 50, so speeds up to 51 pay. 51.9 also pays and 52 does not, so the fraction
    // does not count. Levels 0, 1 and 10 earn 5 and levels 11 and 12 earn 10, while a fine is 8 at
    // any of the levels tried. From 5 XP a fine of 8 gives 0, not -3.
    for (const Case k :
         {Case{1, 100, 51.f, 105}, Case{10, 100, 50.f, 105}, Case{11, 100, 51.f, 110}, Case{0, 100, 20.f, 105},
          Case{5, 100, 52.f, 92}, Case{12, 100, 51.9f, 110}, Case{12, 100, 52.f, 92}, Case{3, 5, 60.f, 0}}) {
        TracksideFixture f;
        ns::ObjectId m;
        f.load([&](ns::Engine& e) { m = marker(e, {0.f, 0.f, 0.f}).id(); });
        auto& c = f.ctrl();
        // The speeds in the table are chosen around this limit, so the case stops if the fixture
        // starts with another one.
        ASSERT_EQ(c.curSpeedLimit, 50);
        c.CurLevel = k.level;
        c.TotalXP = k.startXP;
        f.setSpeed(k.speed);
        f.driveTo({0.f, 0.f, 0.f});
        EXPECT_EQ(c.TotalXP, k.xp) << "level " << k.level << " speed " << k.speed;
        EXPECT_EQ(f.text(f.xpText).text, std::to_string(k.xp));
        // The marker switches itself off, which is what keeps the second pass from counting.
        EXPECT_FALSE(f.active(m));
        // Each marker counts once.
        f.driveTo({-10.f, 0.f, 0.f});
        f.driveTo({0.f, 0.f, 0.f});
        EXPECT_EQ(c.TotalXP, k.xp);
    }
}

// The board is a child of a zone that is switched off on entry, so it has to be taken out of the
// zone first or it would vanish with it.
TEST(SpeedZone, SetsTheLimitPaintsItsSignAndLeavesTheBoardStanding) {
    TracksideFixture f;
    ns::ObjectId zoneId, sign, board, bare;
    f.load([&](ns::Engine& e) {
        auto& z = TracksideFixture::zone(e, "Zone80", {0.f, 0.f, 0.f});
        z.setTag("SpeedZone");
        auto& b = e.createObject("Board", &z);
        // A place in the world, compared again after the board has lost its parent.
        b.transform().setPosition({0.f, 3.f, 1.f});
        auto& t = e.createObject("SignText", &b);
        t.addComponent<ns::Text>();
        auto& sz = z.addComponent<ns::SpeedZone>();
        sz.Limit = 80;
        sz.SpeedText = &t;
        sz.Board = &b;
        auto& plain = TracksideFixture::zone(e, "Zone30", {20.f, 0.f, 0.f});
        plain.setTag("SpeedZone");
        // Neither SpeedText nor Board is set on this one.
        plain.addComponent<ns::SpeedZone>().Limit = 30;
        zoneId = z.id();
        sign = t.id();
        board = b.id();
        bare = plain.id();
    });
    // The sign is painted by the load, before any train has come.
    EXPECT_EQ(f.text(sign).text, "80");
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_EQ(f.ctrl().curSpeedLimit, 80);
    EXPECT_EQ(f.text(f.limitText).text, "80");
    EXPECT_FALSE(f.active(zoneId));
    EXPECT_TRUE(f.active(board));
    // At the top level now, and in the same world place: detaching must not move it.
    EXPECT_EQ(f.obj(board).transform().parent(), nullptr);
    EXPECT_TRUE(near(f.obj(board).transform().position(), {0.f, 3.f, 1.f}));
    // A zone without sign or board still sets the limit.
    f.driveTo({20.f, 0.f, 0.f});
    EXPECT_EQ(f.ctrl().curSpeedLimit, 30);
    EXPECT_FALSE(f.active(bare));
}

TEST(SpeedZone, DefaultLimitIsOneHundred) {
    // Made without an engine or an object, so this reads the value a new component starts with.
    EXPECT_EQ(ns::SpeedZone{}.Limit, 100);
}

// A crossing: the enabler at x = 0 under the HornZone, the horn scoring volume from x = 10 to 20.
struct Crossing {
    ns::ObjectId root, gate1, gate2, enabler, main;

    // The returned function keeps a pointer to this Crossing and writes the ids into it, so the
    // Crossing must still exist when load runs it.
    std::function<void(ns::Engine&)> builder() {
        return [this](ns::Engine& e) {
            auto& r = e.createObject("Crossing");
            auto& g1 = e.createObject("Gate1", &r);
            // Tilted on all three axes, so a closing that also touched x or y would show.
            g1.transform().setEulerAngles({10.f, 30.f, 80.f});
            auto& g2 = e.createObject("Gate2", &r);
            // The second gate starts at 270, which is a quarter turn from 0 on the short way
            // round.
            g2.transform().setEulerAngles({0.f, 0.f, 270.f});
            auto& hz = r.addComponent<ns::HornZone>();
            hz.Gate1 = &g1;
            hz.Gate2 = &g2;
            auto& en = TracksideFixture::zone(e, "Enabler", {0.f, 0.f, 0.f}, &r);
            en.addComponent<ns::HornZoneEnebler>();
            auto& m =
                TracksideFixture::zone(e, ns::HornZoneMainTrigger::kObjectName, {15.f, 0.f, 0.f}, &r, {10.f, 2.f, 2.f});
            m.addComponent<ns::HornZoneMainTrigger>();
            root = r.id();
            gate1 = g1.id();
            gate2 = g2.id();
            enabler = en.id();
            main = m.id();
        };
    }
};

// The smallest turn between two angles, from 0 to 180 degrees. For 359.98 and 0 the plain
// difference is 359.98, but 360 - 359.98 gives 0.02, so a gate that stops just below a full turn
// counts as closed. The fmod takes out whole turns first.
float angleGap(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

TEST(HornZone, EnablerLowersBothGatesToZeroOverFiveSeconds) {
    TracksideFixture f;
    Crossing x;
    f.load(x.builder());
    f.driveTo({0.f, 0.f, 0.f}, 1);
    f.seconds(2.f);
    // After 2 s the gate must still be on its way; a gate that jumped to 0 at once would fail
    // here.
    EXPECT_GT(angleGap(f.obj(x.gate1).transform().eulerAngles().z, 0.f), 0.1f);
    // 5.1 s in all, just past the five seconds of closing.
    f.seconds(3.1f);
    const ns::Vec3 g1 = f.obj(x.gate1).transform().eulerAngles();
    EXPECT_LT(angleGap(g1.z, 0.f), 0.05f);
    EXPECT_LT(angleGap(g1.x, 10.f), 0.05f);
    EXPECT_LT(angleGap(g1.y, 30.f), 0.05f);
    EXPECT_LT(angleGap(f.obj(x.gate2).transform().eulerAngles().z, 0.f), 0.05f);
}

TEST(HornZone, CloseGatesComesOnlyFromTheEngineCollider) {
    TracksideFixture f;
    Crossing x;
    f.load(x.builder());
    // The collider stays where it is and just its name changes, so the name is what the enabler
    // goes by.
    f.obj(f.engineCollider).setName("Cab");
    f.driveTo({0.f, 0.f, 0.f}, 1);
    // Longer than a whole closing, so a gate still at 80 was never told to move.
    f.seconds(6.f);
    EXPECT_LT(angleGap(f.obj(x.gate1).transform().eulerAngles().z, 80.f), 0.05f);
}

TEST(HornZone, HornHeldInsidePaysOnceAndSilenceCostsOnLeaving) {
    enum class Horn { WholeZone, MidZone, AfterLeaving, Never };
    struct Case {
        Horn horn;
        int xp;
        const char* msg;
        bool negative;
    };
    for (const Case k : {Case{Horn::WholeZone, 1250, "+250XP", false}, Case{Horn::MidZone, 1250, "+250XP", false},
                         Case{Horn::AfterLeaving, 900, "-100XP", true}, Case{Horn::Never, 900, "-100XP", true}}) {
        TracksideFixture f;
        Crossing x;
        f.load(x.builder());
        auto& c = f.ctrl();
        c.TotalXP = 1000;
        // For the other three cases this releases the horn, so that they enter in silence.
        c.HornAction(k.horn == Horn::WholeZone);
        // Small steps, so the train goes in, through and out of the volume from 10 to 20. Half a
        // metre is exact in a float, so MidZone starts at 15 without rounding trouble.
        for (float at = 9.f; at <= 22.f; at += 0.5f) {
            // Called again on each step from 15 on, so a horn reported many times must still pay
            // 250 once.
            if (k.horn == Horn::MidZone && at >= 15.f) c.HornAction(true);
            f.driveTo({at, 0.f, 0.f}, 1);
        }
        // The train is at 22 here, beyond the end of the volume, so the horn comes too late and
        // the fine stands.
        if (k.horn == Horn::AfterLeaving) c.HornAction(true);
        f.driveTo({30.f, 0.f, 0.f}, 3);
        const int label = static_cast<int>(k.horn);
        EXPECT_EQ(c.TotalXP, k.xp) << label;
        EXPECT_EQ(f.text(f.msg).text, k.msg) << label;
        EXPECT_EQ(f.text(f.msg).color, k.negative ? ns::Color::red() : ns::Color::white()) << label;
        // The volume is switched off once it has scored, for a gain as well as for a fine.
        EXPECT_FALSE(f.active(x.main)) << label;
        // Scored once: going back through charges and pays nothing more.
        f.driveTo({15.f, 0.f, 0.f}, 3);
        f.driveTo({30.f, 0.f, 0.f}, 3);
        EXPECT_EQ(c.TotalXP, k.xp) << label;
    }
}

TEST(FineTrigger, RunningTheRedSignalCostsOneHundredOnce) {
    TracksideFixture f;
    ns::ObjectId fine;
    f.load([&](ns::Engine& e) {
        auto& z = TracksideFixture::zone(e, "FineTrigger", {0.f, 0.f, 0.f});
        z.addComponent<ns::FineTrigger>();
        fine = z.id();
    });
    auto& c = f.ctrl();
    c.TotalXP = 250;
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_EQ(c.TotalXP, 150);
    EXPECT_EQ(f.text(f.msg).text, "Signal Crossed \"-100XP");
    EXPECT_EQ(f.text(f.msg).color, ns::Color::red());
    EXPECT_TRUE(f.engine.log().contains("SignalCrossed"));
    // The component is removed but the object stays, so switching the object on again cannot
    // charge a second time.
    EXPECT_EQ(f.obj(fine).getComponent<ns::FineTrigger>(), nullptr);
    // The signal arms the zone again later: it stays, and charges nothing more.
    f.driveTo({-10.f, 0.f, 0.f});
    // Off for one frame and on again before the train returns, so the last drive enters a freshly
    // armed zone.
    f.obj(fine).setActive(false);
    f.frames(1);
    f.obj(fine).setActive(true);
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_TRUE(f.active(fine));
    EXPECT_EQ(c.TotalXP, 150);
}

// First the right collider meets a zone that is off, then a collider with another name meets a
// zone that is on. Neither may cost anything.
TEST(FineTrigger, DisarmedZoneAndOtherCollidersChargeNothing) {
    TracksideFixture f;
    ns::ObjectId fine;
    f.load([&](ns::Engine& e) {
        auto& z = TracksideFixture::zone(e, "FineTrigger", {0.f, 0.f, 0.f});
        z.addComponent<ns::FineTrigger>();
        z.setActive(false);
        fine = z.id();
    });
    auto& c = f.ctrl();
    c.TotalXP = 250;
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_EQ(c.TotalXP, 250);
    // Out of the volume before the zone is armed, so that the next drive is a real entry.
    f.driveTo({-10.f, 0.f, 0.f});
    f.obj(f.engineCollider).setName("Cab");
    f.obj(fine).setActive(true);
    f.driveTo({0.f, 0.f, 0.f});
    EXPECT_EQ(c.TotalXP, 250);
    // The component is still there, because it is used up by a charge and not by a mere entry.
    EXPECT_NE(f.obj(fine).getComponent<ns::FineTrigger>(), nullptr);
}

} // namespace
