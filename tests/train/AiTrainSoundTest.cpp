// An AI train's running sound: silent while it stands, rising in pitch and loudness with its speed, heard
// from where it runs.
#include "train/AiTrainSound.h"
#include "environment/AudioRig.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace ns {
namespace {

TEST(AiTrainSound, PitchAndLoudnessFollowTheSpeed) {
    struct Case {
        float speed, pitch, loudness;
    };
    // The pitch rises by 0.028 per unit of speed from 0.5, so 6 gives 0.5 + 0.168 = 0.668, and it
    // reaches its cap of 1.2 at 25. Loudness is the speed over 12, capped at 1, so it is full well
    // before the pitch stops rising.
    for (const Case& c : {Case{0.f, 0.5f, 0.f}, Case{6.f, 0.668f, 0.5f}, Case{12.f, 0.836f, 1.f}, Case{25.f, 1.2f, 1.f},
                          Case{40.f, 1.2f, 1.f}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(AiTrainSound::pitchFor(c.speed), c.pitch, 1e-3);
        EXPECT_NEAR(AiTrainSound::loudnessFor(c.speed), c.loudness, 1e-3);
    }
}

TEST(AiTrainSound, APassingTrainIsHeardAtItsSpeedsPitchComingAndGoing) {
    test::AudioRig r;
    GameObject& ears = r.engine.createObject("Ears");
    ears.addComponent<AudioListener>();
    GameObject& loco = r.engine.createObject("AILocomotive");
    loco.addComponent<BoxCollider>();
    auto& rb = loco.addComponent<Rigidbody>();
    // Without gravity the body keeps its height and its set velocity for the whole 20 s pass.
    rb.setUseGravity(false);
    auto& source = loco.addComponent<AudioSource>();
    source.clip = r.bank.clip(SoundBank::kTrainRunning);
    source.loop = true;
    source.spatialBlend = 1.f;
    source.play();
    loco.addComponent<AiTrainSound>();
    loco.transform().setPosition({10.f, 0.f, -150.f});
    r.run(0.5f);
    EXPECT_LT(test::rms(r.heard(0.1f, 0.4f)), 1e-4) << "a standing AI train is silent";

    // 15 m/s past the listener, 10 m to the side: 20 s from 150 m before to 150 m after.
    rb.setVelocity({0.f, 0.f, 15.f});
    // Windows are counted from here, so the silent half second before does not shift them.
    const float from = r.capturedSeconds();
    r.run(20.f);
    auto window = [&](float at) { return r.heard(from + at, 2.f); };
    // With z = -150 + 15t the windows cover -135 to -105, -15 to 15 and 105 to 135. The outer two
    // mirror each other and the middle one is centred on the nearest point.
    const double coming = test::rms(window(1.f)), passing = test::rms(window(9.f)), going = test::rms(window(17.f));
    EXPECT_GT(passing, coming * 4.0);
    EXPECT_GT(passing, going * 4.0);
    EXPECT_LT(passing, 0.4) << "quieter than the player's own train";
    // At 15 the pitch is 0.5 + 0.42 = 0.92, so the hum's peak is expected at 0.92 of its base
    // frequency.
    EXPECT_NEAR(test::peakFrequency(window(9.f), r.mixer.outputRate(), 60, 160),
                SoundBank::kRunningHum * AiTrainSound::pitchFor(15.f), 1.5);
}

} // namespace
} // namespace ns
