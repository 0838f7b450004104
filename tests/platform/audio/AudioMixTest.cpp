// The silent backend's mixer, through the AudioSource component: what a player would hear.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SignalProbe.h"
#include "platform/audio/Synth.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace ns {
namespace {

// Used both to make the clips and to analyse the capture, so the frequencies measured below are
// right as long as the mixer's output runs at this rate too.
constexpr int kRate = 22050;

// Takes the phase from the sample's index in double precision instead of adding up small steps, so
// a long tone does not drift in pitch.
ClipRef sine(float freq, float seconds, float amp = 0.5f) {
    std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amp * static_cast<float>(std::sin(2.0 * std::numbers::pi * freq * static_cast<double>(i) / kRate));
    return AudioClip::make("sine", kRate, std::move(s));
}

// The mixer is reached through the audio system and the source through its object, so the order of
// these members matters. Capturing starts before the first frame, which makes second 0 of the
// capture the start of the test.
struct Rig {
    Engine engine;
    AudioSystem& audio = engine.addSystem<AudioSystem>();
    NullAudioBackend& mixer = *audio.softwareMixer();
    GameObject& obj = engine.createObject("Speaker");
    AudioSource& src = obj.addComponent<AudioSource>();

    Rig() { mixer.setCapturing(true); }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60.f)); i < n; ++i)
            engine.frame(1.f / 60.f);
    }
    // Cuts a stretch out of the capture. The start is counted from the beginning of the capture,
    // not from the present moment, so a test has to add up its earlier runs.
    std::vector<float> heard(float fromSeconds, float seconds) const {
        return test::slice(mixer.capture(), static_cast<std::size_t>(fromSeconds * mixer.outputRate()),
                           static_cast<std::size_t>(seconds * mixer.outputRate()));
    }
};

TEST(AudioMix, PitchResamplesAndVolumeScalesWhatIsHeard) {
    struct Case {
        float pitch, volume, master;
    };
    // Pitches of 0.6 to 2 turn the 300 Hz tone into 180 to 600 Hz, inside the 100 to 800 Hz that
    // is searched for the peak.
    for (Case c : {Case{1.f, 1.f, 1.f}, Case{0.6f, 0.3f, 1.f}, Case{1.1f, 0.8f, 0.5f}, Case{2.f, 0.5f, 1.f}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " volume " << c.volume << " master " << c.master);
        Rig r;
        r.src.clip = sine(300.f, 1.f);
        r.src.loop = true;
        r.src.pitch = c.pitch;
        r.src.volume = c.volume;
        AudioListener::setVolume(r.engine, c.master);
        r.src.play();
        r.run(1.5f);
        const auto heard = r.heard(0.25f, 1.f);
        EXPECT_NEAR(test::peakFrequency(heard, kRate, 100, 800), 300.0 * c.pitch, 1.5);
        // A sine's RMS is its amplitude over the square root of 2, about 0.354 for 0.5. At volume
        // 0.8 and master 0.5 that leaves about 0.141.
        const double expected = 0.5 / std::sqrt(2.0) * c.volume * c.master;
        EXPECT_NEAR(test::rms(heard), expected, expected * 0.02);
    }
}

TEST(AudioMix, ClipThatIsNotLoopedEndsOnTimeAndLoopedOneGoesOn) {
    Rig r;
    r.src.clip = sine(440.f, 0.5f);
    r.src.play();
    EXPECT_TRUE(r.src.isPlaying());
    r.run(0.4f);
    EXPECT_TRUE(r.src.isPlaying());
    EXPECT_NEAR(r.src.time(), 0.4f, 0.02f);
    r.run(0.2f);
    EXPECT_FALSE(r.src.isPlaying());
    // The clip ended at 0.5 s, so a window from 0.52 to 0.6 s holds nothing but silence.
    EXPECT_LT(test::rms(r.heard(0.52f, 0.08f)), 1e-6);

    r.src.loop = true;
    r.src.pitch = 2.f; // a 0.5 s clip now lasts 0.25 s a round
    r.src.play();
    r.run(1.f);
    EXPECT_TRUE(r.src.isPlaying());
    // The loop started at 0.6 s, so this window lies 0.9 to 1 s into it, in the fourth round of
    // 0.25 s. A full tone gives about 0.354.
    EXPECT_GT(test::rms(r.heard(1.5f, 0.1f)), 0.3);
}

TEST(AudioMix, PauseHoldsThePlacePlayRestartsAndStopSilences) {
    Rig r;
    r.src.clip = sine(440.f, 2.f);
    r.src.play();
    r.run(0.5f);
    r.src.pause();
    EXPECT_FALSE(r.src.isPlaying());
    r.run(0.5f);
    EXPECT_LT(test::rms(r.heard(0.52f, 0.45f)), 1e-6);
    r.src.unPause();
    EXPECT_TRUE(r.src.isPlaying());
    EXPECT_NEAR(r.src.time(), 0.5f, 0.02f);
    // play() on a source that is already playing starts the clip again from 0, where unPause()
    // went on from 0.5 s.
    r.src.play();
    EXPECT_NEAR(r.src.time(), 0.f, 1e-6f);
    // Stopped before another frame ran, so the restarted clip leaves nothing in the capture from 1
    // s on.
    r.src.stop();
    r.run(0.2f);
    EXPECT_FALSE(r.src.isPlaying());
    EXPECT_LT(test::rms(r.heard(1.f, 0.2f)), 1e-6);
}

TEST(AudioMix, ChangingTheClipWhilePlayingStopsAndDisablingStops) {
    Rig r;
    r.src.clip = sine(440.f, 2.f);
    r.src.loop = true;
    r.src.play();
    r.run(0.1f);
    // The source is checked after the next frame. It stops instead of going over to the new clip,
    // even though it loops, and has to be played again.
    r.src.clip = sine(220.f, 2.f);
    r.run(0.1f);
    EXPECT_FALSE(r.src.isPlaying());
    r.src.play();
    r.run(0.5f);
    EXPECT_NEAR(test::peakFrequency(r.heard(0.3f, 0.3f), kRate, 100, 800), 220.0, 2.0);

    r.obj.setActive(false);
    EXPECT_FALSE(r.src.isPlaying());
    r.src.play(); // inactive: ignored
    EXPECT_FALSE(r.src.isPlaying());
    r.obj.setActive(true);
    // Set while the object is already active, so it is enabling the component again that starts
    // the sound.
    r.src.playOnAwake = true;
    r.src.setEnabled(false);
    r.src.setEnabled(true);
    EXPECT_TRUE(r.src.isPlaying());
}

TEST(AudioMix, OneShotsOverlapTheMainClipAndStopWithTheSource) {
    Rig r;
    r.src.clip = sine(300.f, 2.f, 0.3f);
    r.src.loop = true;
    r.src.play();
    // The one-shot's own scale applies to its clip alone: 0.3 times 0.5 gives 0.15, while the main
    // tone stays at 0.3.
    r.src.playOneShot(sine(700.f, 0.5f, 0.3f), 0.5f);
    r.run(0.3f);
    const auto both = r.heard(0.05f, 0.2f);
    EXPECT_NEAR(test::toneAmplitude(both, kRate, 300), 0.3, 0.02);
    EXPECT_NEAR(test::toneAmplitude(both, kRate, 700), 0.15, 0.02);
    // At 0.3 s the one-shot still has 0.2 s to go, so silence after this shows that stop() ended
    // it as well.
    r.src.stop();
    r.run(0.1f);
    EXPECT_LT(test::rms(r.heard(0.32f, 0.05f)), 1e-6);
    EXPECT_EQ(r.mixer.playingVoices(), 0);
}

TEST(AudioMix, SpatialSoundsFadeWithDistanceFromTheListener) {
    Rig r;
    GameObject& ears = r.engine.createObject("Camera");
    ears.addComponent<AudioListener>();
    ears.transform().setPosition({0, 0, -20});
    r.src.clip = sine(300.f, 2.f);
    r.src.loop = true;
    r.src.spatialBlend = 0.f; // flat: full level wherever it is
    r.src.play();
    r.run(0.5f);
    // The level without any distance, against which the spatial levels are measured, so that the
    // tone's own loudness cancels out.
    const double flat = test::rms(r.heard(0.1f, 0.3f));
    r.src.spatialBlend = 1.f; // 20 m away, full volume up to 5 m
    r.run(0.5f);
    EXPECT_NEAR(test::rms(r.heard(0.6f, 0.3f)) / flat, 5.0 / 20.0, 0.01);
    r.src.spatialBlend = 0.5f; // heard at half the distance
    r.run(0.5f);
    EXPECT_NEAR(test::rms(r.heard(1.1f, 0.3f)) / flat, 5.0 / 10.0, 0.01);
    r.src.stop();

    // Empties the capture, so the times given to heard() below start from 0 again.
    r.mixer.clearCapture();
    AudioSource::PlayClipAtPoint(r.engine, sine(500.f, 0.3f), {0, 0, -30}, 1.f); // 10 m from the listener
    r.run(0.5f);
    // The tone's amplitude of 0.5 times 5/10 for the distance gives 0.25. The clip lasts 0.3 s of
    // the 0.5 s run, so its voice is free again by the end.
    EXPECT_NEAR(test::toneAmplitude(r.heard(0.05f, 0.2f), kRate, 500), 0.5 * 0.5, 0.01);
    EXPECT_EQ(r.mixer.playingVoices(), 0);
}

TEST(AudioMix, SoundRunsOnRealTimeNotTheTimeScale) {
    Rig r;
    r.src.clip = sine(300.f, 1.f);
    r.src.play();
    r.engine.time().setTimeScale(0.f);
    r.run(0.5f);
    EXPECT_NEAR(r.src.time(), 0.5f, 0.02f);
}

TEST(AudioMix, EveryCallWithoutAClipIsValidWithoutAnAudioSystemAndAClipNamesTheMissingSystem) {
    Engine engine;
    AudioSource& src = engine.createObject("Quiet").addComponent<AudioSource>();
    src.stop();
    src.pause();
    src.unPause();
    src.play(); // no clip
    EXPECT_FALSE(src.isPlaying());
    src.playOneShot(nullptr);
    src.clip = sine(200.f, 0.2f);
    try {
        // A clip is set now, so this needs the audio system and must throw an error that names it.
        src.play();
        ADD_FAILURE() << "a clip played with no audio system";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("AudioSystem is not installed"), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine.system<AudioSystem>(), nullptr);
    // The same source works once the system is there; it does not have to be created again.
    engine.addSystem<AudioSystem>(); // silent
    src.play();
    EXPECT_TRUE(src.isPlaying());
    ASSERT_NE(engine.system<AudioSystem>(), nullptr);
    EXPECT_STREQ(engine.system<AudioSystem>()->backend().name(), "null");
    // 30 frames are 0.5 s, longer than the 0.2 s clip.
    for (int i = 0; i < 30; ++i)
        engine.frame(1.f / 60.f);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioClip, BadClipsAreRefusedNamingTheClip) {
    EXPECT_THROW(AudioClip("Horn", 0, {0.f}), std::invalid_argument);
    EXPECT_THROW(AudioClip("Horn", 22050, {}), std::invalid_argument);
    try {
        AudioClip("Crash", 22050, {0.f, std::nanf("")});
        FAIL() << "a NaN sample was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Crash"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("sample 1"), std::string::npos);
    }
    // Samples outside -1 to 1 are clamped, not refused, unlike the NaN above.
    EXPECT_EQ(AudioClip("Loud", 100, {3.f, -2.f}).samples(), (std::vector<float>{1.f, -1.f}));
}

TEST(Synth, LoopSeamJoinsAPeriodicClipWithoutAClick) {
    Synth s(kRate, 1.1f);
    // The tone is made 0.1 s longer than the loop wanted, because the seam uses up that much: 1.1
    // s less 0.1 s leaves one second, which is kRate frames and 100 whole periods.
    s.tone(0.f, 1.1f, 100.f, 0.5f, {1.f}, 0.f, 0.f).loopSeam(0.1f);
    ClipRef c = s.build("hum");
    ASSERT_EQ(c->frameCount(), static_cast<std::size_t>(kRate));
    // The step from the last sample round to the first is no bigger than any step inside.
    const auto& v = c->samples();
    // The steepest step of a sine between two samples is amplitude times 2 pi times frequency over
    // rate, here about 0.014. The bound allows twice that, about 0.028.
    EXPECT_LT(std::abs(v.front() - v.back()), 2.f * 0.5f * 2.f * std::numbers::pi * 100.f / kRate);
}

} // namespace
} // namespace ns

namespace ns {
namespace {

TEST(AudioMix, MixGroupVolumesMuteAndMasterEachScaleWhatIsHeard) {
    Rig r;
    r.src.clip = sine(440.f, 1.f);
    r.src.loop = true;
    // A second source on the same object, put in the music group; the first keeps its default
    // group, which is the effects one silenced below. The different pitches let each be measured
    // on its own in the shared capture.
    AudioSource& tune = r.obj.addComponent<AudioSource>();
    tune.clip = sine(700.f, 1.f);
    tune.loop = true;
    tune.bus = AudioBus::Music;
    r.src.play();
    tune.play();
    r.run(0.5f);
    auto level = [&](float from, double freq) { return test::toneAmplitude(r.heard(from, 0.4f), kRate, freq); };
    EXPECT_NEAR(level(0.05f, 440), 0.5, 0.02);
    EXPECT_NEAR(level(0.05f, 700), 0.5, 0.02);

    r.audio.setBusVolume(AudioBus::Music, 0.5f);
    r.audio.setBusVolume(AudioBus::Effects, 0.f);
    r.run(0.5f);
    EXPECT_LT(level(0.55f, 440), 0.005) << "the effects group at 0 is silent";
    EXPECT_NEAR(level(0.55f, 700), 0.25, 0.02) << "the music group at half is heard at half";

    // Mute holds apart from the master volume: setting the master back to 1 (a pause ending) stays silent.
    r.audio.setMuted(true);
    r.audio.setMasterVolume(0.f);
    r.audio.setMasterVolume(1.f);
    r.run(0.5f);
    EXPECT_EQ(test::rms(r.heard(1.05f, 0.4f)), 0.0);
    EXPECT_EQ(r.audio.masterVolume(), 1.f);
    // The group volumes outlast the mute, so the music comes back at 0.25 and not at full level.
    r.audio.setMuted(false);
    r.run(0.5f);
    EXPECT_NEAR(level(1.55f, 700), 0.25, 0.02);
}

TEST(AudioMix, BeyondTheDevicesVoicesTheRestStaySilentAndItIsLoggedOnce) {
    Rig r;
    r.mixer.setVoiceLimit(4);
    std::vector<AudioSource*> sources;
    // Eight looped tones from 300 to 1000 Hz, each at its own frequency, so the capture shows
    // which of them got a voice.
    for (int i = 0; i < 8; ++i) {
        AudioSource& s = r.engine.createObject("Speaker" + std::to_string(i)).addComponent<AudioSource>();
        s.clip = sine(300.f + 100.f * static_cast<float>(i), 1.f, 0.1f);
        s.loop = true;
        s.play();
        sources.push_back(&s);
    }
    // A ninth request, made by another route, which must also find no voice free without adding a
    // second line to the log.
    AudioSource::PlayClipAtPoint(r.engine, sine(2000.f, 0.2f), {}, 1.f);
    r.run(0.3f);
    EXPECT_EQ(r.mixer.playingVoices(), 4);
    EXPECT_EQ(r.engine.log().count("no voice left"), 1u) << "said once, not for every source";
    // The playing ones are heard; the game goes on.
    EXPECT_GT(test::toneAmplitude(r.heard(0.05f, 0.2f), kRate, 400.0), 0.05);
    // The source at 1000 Hz was started last, after the four voices had gone to the earlier ones,
    // so it is not heard.
    EXPECT_LT(test::toneAmplitude(r.heard(0.05f, 0.2f), kRate, 1000.0), 0.005);
}

} // namespace
} // namespace ns
