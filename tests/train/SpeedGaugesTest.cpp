/*
 * Checks the cab needle and the HUD dial, first through their static angle and label functions and
 * then in a running engine. In the running tests a helper component writes a chosen speed into the
 * train, the gauge turns it into a target angle and a label, and the rotation eases toward that
 * angle over many frames. The label follows at once, so it can be checked after a single frame,
 * while the rotation needs a long run and a tolerance.
 */
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "train/SpeedNeedle.h"
#include "train/SpeedometerUI.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Holds the train's speed where a test wants it (the train itself would measure its missing body as 0).
class SpeedHold : public ns::Component {
    NS_COMPONENT(SpeedHold)
public:
    ns::TrainSelfControll* train = nullptr;
    float speed = 0.f;
    // Written again on each update because the train overwrites its speed when it measures. The
    // write has to land after that measurement and before the gauge reads it. The train pointer
    // must be set before the first frame.
    void update() override { train->CurSpeed = speed; }
};

struct Gauges {
    ns::Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    ns::TrainSelfControll* train = nullptr;
    SpeedHold* hold = nullptr;
    Gauges() {
        auto& t = engine.createObject("Train");
        train = &t.addComponent<ns::TrainSelfControll>();
        // The default top speed; the cab needle tests raise it to 200 so that 150 lies within it.
        train->MaxSpeed = 50.f;
        hold = &t.addComponent<SpeedHold>();
        hold->train = train;
    }
    ns::Text& text(const char* name) {
        auto& o = engine.createObject(name);
        return o.addComponent<ns::Text>();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.frame(1.f / 60.f);
    }
};

float angleTo(const ns::Quat& a, const ns::Quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    // Rounding can push the dot product just above 1, where acos gives NaN, hence the cap.
    // Rotations 90 degrees apart have a dot product of about 0.707, giving 2 x 45.
    return 2.f * std::acos(std::fmin(1.f, d)) * 180.f / 3.14159265f;
}

TEST(SpeedGauges, AngleIsTheSpeedsShareOfTheSweepClampedToTheRange) {
    struct Case {
        float min, max, speed, fullScale, angle;
    } cases[] = {
        {0.f, 240.f, 150.f, 300.f, 120.f},                                    // the cab needle at 150
        {0.f, 240.f, 0.f, 300.f, 0.f},     {0.f, 240.f, 400.f, 300.f, 240.f}, // past full scale: the stop
        {0.f, 240.f, 25.f, 50.f, 120.f},                                      // the dial at half the top speed
        {-90.f, 90.f, 0.f, 50.f, 0.f},     {0.f, 240.f, 10.f, 0.f, 0.f},      // no top speed: rest
    };
    // 150 of 300 over a sweep of 240 gives 120. In the -90 to 90 case speed 0 gives 0, not -90:
    // the minimum only limits the angle and is not added to it.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ns::SpeedNeedle::needleAngle(c.min, c.max, c.speed, c.fullScale), c.angle)
            << c.speed << " of " << c.fullScale;
}

TEST(SpeedGauges, NumberIsTruncatedAndShowsTheTopSpeedFromOneBelowIt) {
    EXPECT_EQ(ns::SpeedNeedle::speedLabel(48.9f, 50.f), "48");
    // From one below the top speed the label jumps to the top, so 49 is never shown when the top
    // is 50.
    EXPECT_EQ(ns::SpeedNeedle::speedLabel(49.f, 50.f), "50");
    EXPECT_EQ(ns::SpeedNeedle::speedLabel(0.4f, 50.f), "0");
    EXPECT_EQ(ns::SpeedNeedle::speedLabel(12.99f, 50.f), "12");
}

TEST(SpeedGauges, CabNeedleTurnsAboutItsForwardAxisTowardTheSpeed) {
    Gauges g;
    g.train->MaxSpeed = 200.f;
    auto& o = g.engine.createObject("Needle");
    const ns::Quat rest = ns::Quat::euler(0.f, 0.f, 30.f);
    // Set before the needle is added, because the needle turns relative to the rotation it starts
    // with.
    o.transform().setLocalRotation(rest);
    auto& needle = o.addComponent<ns::SpeedNeedle>();
    needle.max = 240.f;
    ns::Text& label = g.text("Label");
    needle.SpeedText = &label.gameObject();
    g.hold->speed = 150.f;
    g.run(600);
    // 150 / 300 x 240 = 120. The needle's full scale is 300, not the train's top speed of 200,
    // which would give 180.
    EXPECT_FLOAT_EQ(needle.rotValue, 120.f);
    // Multiplying on the right turns the needle about its own forward axis after the rest
    // rotation.
    const ns::Quat want = rest * ns::Quat::angleAxis(120.f, ns::Vec3::forward());
    EXPECT_LT(angleTo(o.transform().localRotation(), want), 0.5f);
    EXPECT_EQ(label.text, "150");
    // Back to a stand: the needle comes home to its rest rotation.
    g.hold->speed = 0.f;
    g.run(600);
    EXPECT_LT(angleTo(o.transform().localRotation(), rest), 0.5f);
    EXPECT_EQ(label.text, "0");
}

TEST(SpeedGauges, HudDialTurnsTheOtherWayAgainstTheTopSpeed) {
    Gauges g;
    auto& o = g.engine.createObject("DialNeedle");
    // Added before the dial, which picks up the RectTransform of its own object, as checked at the
    // end.
    o.addComponent<ns::RectTransform>();
    auto& dial = o.addComponent<ns::SpeedometerUI>();
    dial.max = 240.f;
    ns::Text& label = g.text("DialText");
    dial.SpeedText = &label.gameObject();
    g.hold->speed = 25.f;
    g.run(600);
    // Here the full scale is the train's top speed: 25 / 50 x 240 = 120.
    EXPECT_FLOAT_EQ(dial.rotValue, 120.f);
    const ns::Quat want = ns::Quat::angleAxis(120.f, -ns::Vec3::forward());
    EXPECT_LT(angleTo(o.transform().localRotation(), want), 0.5f);
    EXPECT_EQ(label.text, "25");
    EXPECT_EQ(dial.RT, o.getComponent<ns::RectTransform>());
    // Truncation alone would give 49, but this is within one of the top speed.
    g.hold->speed = 49.5f;
    g.run(1);
    EXPECT_EQ(label.text, "50");
}

TEST(SpeedGauges, StandingTimeFreezesTheNeedleButNotTheNumber) {
    Gauges g;
    g.train->MaxSpeed = 200.f;
    auto& o = g.engine.createObject("Needle");
    auto& needle = o.addComponent<ns::SpeedNeedle>();
    needle.max = 240.f;
    ns::Text& label = g.text("Label");
    needle.SpeedText = &label.gameObject();
    // Frames still run at time scale 0, so the label is updated, but no game time passes for the
    // needle to turn in.
    g.engine.time().setTimeScale(0.f);
    g.hold->speed = 150.f;
    g.run(30);
    EXPECT_LT(angleTo(o.transform().localRotation(), ns::Quat::identity()), 0.01f);
    EXPECT_EQ(label.text, "150");
}

} // namespace
