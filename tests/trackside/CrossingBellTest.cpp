// The crossing's bell, heard through the silent mixer from where the crossing stands.
#include "trackside/CrossingBell.h"
#include "environment/AudioRig.h"
#include "platform/audio/AudioListener.h"
#include "trackside/HornZone.h"

#include <gtest/gtest.h>

namespace ns {
namespace {

// The base is built before these members, which is why they can use its engine at once. The ears
// always move with the train, so loudness depends on the train's distance from the crossing.
struct CrossingRig : test::AudioRig {
    GameObject& crossing = engine.createObject("HornZone Mill Lane");
    AudioSource& bell = crossing.addComponent<AudioSource>();
    GameObject& train = engine.createObject("EngineCollider");
    GameObject& ears = engine.createObject("Ears");

    CrossingRig() {
        bell.clip = bank.clip(SoundBank::kCrossingBell);
        bell.spatialBlend = 1.f;
        bell.volume = 0.35f;
        crossing.addComponent<HornZone>();
        crossing.addComponent<CrossingBell>();
        ears.addComponent<AudioListener>();
        crossing.transform().setPosition({0.f, 0.f, 100.f});
        train.transform().setPosition({0.f, 0.f, -50.f});
        ears.transform().setPosition({0.f, 0.f, -50.f});
        // A short run before any test acts, so the components have started and the opening
        // positions are in effect.
        run(0.1f);
    }
    // Places the train there in one jump, without passing the points between, then runs 0.2 s so
    // the bell can react to the new position.
    void moveTrainTo(float z) {
        train.transform().setPosition({0.f, 0.f, z});
        ears.transform().setPosition({0.f, 0.f, z});
        run(0.2f);
    }
    // The start time is taken before the run, so only sound made during this call is measured, and
    // only at the bell's own tone.
    double bellHeard(float seconds) {
        const float t = capturedSeconds();
        run(seconds);
        return test::toneAmplitude(heard(t, seconds), mixer.outputRate(), SoundBank::kBellStrike);
    }
};

// The crossing stands at z = 100. The train is heard from 150 m before it, then 5 m before it, and
// is then put 40 m and 70 m beyond; the bell must fall silent between those last two.
TEST(CrossingBell, RingsFromTheGatesLoweringUntilTheTrainHasPassedAndFadesWithDistance) {
    CrossingRig r;
    EXPECT_LT(r.bellHeard(0.5f), 1e-4) << "silent before the gates come down";
    // The gates are lowered by the same message the bell answers.
    r.crossing.sendMessage(Name("CloseGates"));
    EXPECT_TRUE(r.crossing.getComponent<CrossingBell>()->ringing());
    const double far = r.bellHeard(1.f);
    EXPECT_GT(far, 5e-4) << "heard from 150 m";
    r.moveTrainTo(95.f);
    const double near = r.bellHeard(1.f);
    EXPECT_GT(near, far * 5.0) << "louder beside the crossing";
    EXPECT_LT(near, 0.2) << "kept quiet beside the train";
    // Across the crossing and on: it rings while the train is still near, then falls silent.
    r.moveTrainTo(140.f);
    EXPECT_TRUE(r.crossing.getComponent<CrossingBell>()->ringing());
    r.moveTrainTo(170.f);
    EXPECT_FALSE(r.crossing.getComponent<CrossingBell>()->ringing());
    EXPECT_LT(r.bellHeard(0.5f), 1e-4);
}

TEST(CrossingBell, AStandingTrainBeforeTheCrossingKeepsItRinging) {
    CrossingRig r;
    r.crossing.sendMessage(Name("CloseGates"));
    r.moveTrainTo(60.f);
    // Five seconds at 40 m before the crossing: the bell must end by the train's passing, not by a
    // time limit.
    r.run(5.f);
    EXPECT_TRUE(r.crossing.getComponent<CrossingBell>()->ringing());
    EXPECT_GT(r.bellHeard(0.5f), 5e-4);
}

} // namespace
} // namespace ns
