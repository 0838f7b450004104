// The train's two sound layers and the moving sound's speed bands, heard through the silent mixer.
#include "train/TrainSound.h"
#include "app/GameSetup.h"
#include "environment/AudioRig.h"
#include "environment/ChangingWeather.h"
#include "level/TrainController.h"
#include "train/TrainSelfControll.h"

#include <gtest/gtest.h>

namespace ns {
namespace {

struct TrainRig : test::AudioRig {
    GameObject& train = engine.createObject("Train");
    AudioSource& idle = train.addComponent<AudioSource>();
    AudioSource& moving = train.addComponent<AudioSource>();
    TrainSound* sound = nullptr;
    TrainSelfControll* control = nullptr;

    TrainRig() {
        idle.clip = bank.clip(SoundBank::kEngineIdle);
        idle.loop = true;
        moving.clip = bank.clip(SoundBank::kTrainRunning);
        moving.loop = true;
        // Both play from the start, as sources that play on awake do; the train sound then quiets the moving one.
        idle.play();
        moving.play();
        sound = &train.addComponent<TrainSound>();
        sound->trainWithRain = bank.clip(SoundBank::kTrainRunningRain);
        control = &train.addComponent<TrainSelfControll>();
        run(1.f / 60.f);
    }
    // Samples the speed as the repeating call does (the rig has no body, so each frame reads speed 0).
    void sample(float curSpeed) {
        control->CurSpeed = curSpeed;
        control->TrackTheSpeed();
    }
};

TEST(TrainSound, LoadsWithTheMovingSoundStoppedAndQuiet) {
    TrainRig r;
    EXPECT_EQ(TrainSound::instance, r.sound);
    ASSERT_EQ(r.sound->Sources.size(), 2u);
    EXPECT_TRUE(r.idle.isPlaying());
    EXPECT_FALSE(r.moving.isPlaying());
    EXPECT_EQ(r.idle.volume, 0.3f);
    EXPECT_EQ(r.moving.pitch, 0.3f);
    EXPECT_EQ(r.moving.volume, 0.3f);

    r.sound->StartMovingSound();
    EXPECT_TRUE(r.moving.isPlaying());
    EXPECT_EQ(r.moving.pitch, 1.f);
    EXPECT_EQ(r.moving.spatialBlend, 0.5f);
    EXPECT_TRUE(r.idle.isPlaying());

    r.idle.stop();
    r.sound->StopMovingSound();
    EXPECT_FALSE(r.moving.isPlaying());
    EXPECT_TRUE(r.idle.isPlaying());
    EXPECT_EQ(r.idle.volume, 0.3f);
}

TEST(TrainSound, EachSpeedBandIsHeardAtItsPitchAndVolume) {
    struct Case {
        float speed, pitch, volume;
    };
    const double clipRms = [] {
        Engine e;
        app::GameSetup::install(e);
        return test::rms(SoundBank::of(e).clip(SoundBank::kTrainRunning)->samples());
    }();
    for (Case c :
         {Case{5.f, 0.6f, 0.3f}, Case{29.9f, 0.6f, 0.3f}, Case{30.f, 0.8f, 0.5f}, Case{59.9f, 0.8f, 0.5f},
          Case{60.f, 1.0f, 0.8f}, Case{121.9f, 1.0f, 0.8f}, Case{122.f, 1.1f, 1.0f}, Case{180.f, 1.1f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed);
        TrainRig r;
        r.control->cancelInvoke(); // the test samples by hand
        r.sample(c.speed);
        ASSERT_TRUE(r.moving.isPlaying());
        EXPECT_EQ(r.moving.pitch, c.pitch);
        EXPECT_EQ(r.moving.volume, c.volume);
        r.idle.stop(); // hear the moving layer alone
        const float from = r.capturedSeconds() + 0.05f;
        const float loop = 2.f / c.pitch; // one round of the 2 s loop at this pitch
        r.run(loop + 0.2f);
        const auto heard = r.heard(from, loop);
        EXPECT_NEAR(test::peakFrequency(heard, r.mixer.outputRate(), 50, 160), SoundBank::kRunningHum * c.pitch, 0.75);
        EXPECT_NEAR(test::rms(heard) / clipRms, c.volume, 0.03 * c.volume);
    }
}

TEST(TrainSound, BelowFiveTheMovingSoundStopsAndTheIdleSoundPlays) {
    TrainRig r;
    r.control->cancelInvoke();
    r.sample(45.f);
    r.idle.stop();
    r.run(0.2f);
    r.sample(4.9f);
    EXPECT_FALSE(r.moving.isPlaying());
    EXPECT_TRUE(r.idle.isPlaying());
    r.sample(3.f); // stays stopped, nothing restarts
    EXPECT_FALSE(r.moving.isPlaying());
    const float from = r.capturedSeconds();
    r.run(2.f);
    // Only the idle engine's 45 Hz is heard now, not the 110 Hz hum.
    const auto heard = r.heard(from, 2.f);
    EXPECT_NEAR(test::peakFrequency(heard, r.mixer.outputRate(), 30, 200), 45.0, 0.75);
    EXPECT_NEAR(test::rms(heard) / test::rms(r.bank.clip(SoundBank::kEngineIdle)->samples()), 0.3, 0.01);
}

TEST(TrainSound, TheSpeedIsSampledTwoSecondsInThenEverySecond) {
    TrainRig r;
    r.sound->StartMovingSound(); // the rig reads speed 0: the first sample stops it
    r.run(1.8f);
    EXPECT_TRUE(r.moving.isPlaying());
    r.run(0.3f);
    EXPECT_FALSE(r.moving.isPlaying());
    r.sound->StartMovingSound();
    r.run(0.7f);
    EXPECT_TRUE(r.moving.isPlaying());
    r.run(0.3f);
    EXPECT_FALSE(r.moving.isPlaying()); // the next sample, 1 s after the first
}

TEST(TrainSound, DuringAStationStopTheSamplesChangeNothing) {
    TrainRig r;
    r.control->cancelInvoke();
    GameObject& gm = r.engine.createObject("GameManager");
    auto& controller = gm.addComponent<TrainController>();
    ASSERT_EQ(TrainController::instance.get(), &controller);
    r.sample(45.f);
    ASSERT_TRUE(r.moving.isPlaying());
    controller.inAction = true;
    r.sample(0.f); // standing at the platform
    EXPECT_TRUE(r.moving.isPlaying());
    r.sample(130.f);
    EXPECT_EQ(r.moving.pitch, 0.8f);
    controller.inAction = false;
    r.sample(0.f);
    EXPECT_FALSE(r.moving.isPlaying());
}

TEST(TrainSound, RainBeforeTheStartGivesTheRainClipFromTheFirstStart) {
    TrainRig r;
    r.control->cancelInvoke();
    // Weather rolls (the engine's seeded random) until one gives rain; the others leave the train alone.
    ChangingWeather* rained = nullptr;
    for (int i = 0; i < 100 && !rained; ++i) {
        auto& w = r.engine.createObject("Weather").addComponent<ChangingWeather>();
        w.rollOnce();
        if (w.look() == ChangingWeather::Look::Rain)
            rained = &w;
        else
            EXPECT_EQ(r.moving.clip->name(), SoundBank::kTrainRunning);
    }
    ASSERT_NE(rained, nullptr);
    EXPECT_EQ(r.moving.clip->name(), SoundBank::kTrainRunningRain);
    EXPECT_FALSE(r.moving.isPlaying());
    r.sound->StartMovingSound();
    ASSERT_TRUE(r.moving.isPlaying());
    EXPECT_EQ(r.moving.clip->name(), SoundBank::kTrainRunningRain);
}

} // namespace
} // namespace ns
