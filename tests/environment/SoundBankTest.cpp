/*
 * Measures the samples of the sounds the bank makes and checks how it answers names it does not
 * know. Each test installs the game systems in its own engine, fetches clips by name from that
 * engine's bank and examines the raw samples for level, range, joins and tones. For an unknown
 * name there are two paths: clip() throws, while clipOrNull() logs and returns null, which an
 * audio source must then accept.
 */
#include "environment/SoundBank.h"
#include "app/GameSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SignalProbe.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {
namespace {

// Turns seconds into sample counts, so kRate / 4 is a quarter of a second.
constexpr int kRate = SoundBank::kSampleRate;

TEST(SoundBank, EveryClipIsMadeAudibleAndWithinRange) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    SoundBank& bank = SoundBank::of(engine);
    for (const std::string& name : SoundBank::names()) {
        SCOPED_TRACE(name);
        ClipRef c = bank.clip(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name(), name);
        EXPECT_EQ(c->sampleRate(), kRate);
        EXPECT_GT(test::rms(c->samples()), 0.02);
        const auto [lo, hi] = std::minmax_element(c->samples().begin(), c->samples().end());
        EXPECT_GE(*lo, -0.95f);
        EXPECT_LE(*hi, 0.95f);
        // Compares the handles and not the samples: a second request must return the very same
        // clip.
        EXPECT_EQ(bank.clip(name), c) << "made twice";
    }
    // Effects and music are reached by position in these lists, so a reordered list fails here.
    EXPECT_EQ(bank.effectClips().size(), 6u);
    EXPECT_EQ(bank.effectClips()[0]->name(), SoundBank::kHorn);
    EXPECT_EQ(bank.effectClips()[5]->name(), SoundBank::kDoorClose);
    EXPECT_EQ(bank.musicClips()[1]->name(), SoundBank::kMusicGarage);
}

TEST(SoundBank, LoopsJoinWithoutAClick) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    for (const char* name : {SoundBank::kEngineIdle, SoundBank::kTrainRunning, SoundBank::kTrainRunningRain,
                             SoundBank::kMusicMenu, SoundBank::kMusicGarage, SoundBank::kCrossingBell,
                             SoundBank::kPlatformChatter}) {
        SCOPED_TRACE(name);
        // The clip handle is a temporary, so this reference stays valid only as long as the bank
        // keeps the clip.
        const auto& s = SoundBank::of(engine).clip(name)->samples();
        float biggestStep = 0.f;
        for (std::size_t i = 1; i < s.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
        // When the loop wraps, the last sample is followed by the first. That jump may be no
        // bigger than the largest step inside the clip: ends of 0.02 and -0.05 jump by 0.07 and
        // pass if some inner step reaches 0.07.
        EXPECT_LE(std::abs(s.front() - s.back()), biggestStep);
    }
}

TEST(SoundBank, HornSoundsItsTwoTonesAndTheRunningLoopItsHum) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    SoundBank& bank = SoundBank::of(engine);
    // Takes half a second of sound starting a quarter of a second in, which leaves out the onset.
    const auto horn = test::slice(bank.clip(SoundBank::kHorn)->samples(), kRate / 4, kRate / 2);
    const double low = test::toneAmplitude(horn, kRate, 330.0), high = test::toneAmplitude(horn, kRate, 415.3);
    EXPECT_GT(low, 0.1);
    EXPECT_NEAR(high / low, 1.0, 0.15);
    // The wide range holds both tones, so the lower one must be the stronger. The next range
    // starts at 380 to keep the lower tone out.
    EXPECT_NEAR(test::peakFrequency(horn, kRate, 250, 500), 330.0, 1.0);
    EXPECT_NEAR(test::peakFrequency(horn, kRate, 380, 450), 415.3, 1.0);
    // Between the tones there is no third one.
    EXPECT_LT(test::toneAmplitude(horn, kRate, 370.0), low * 0.1);

    const auto run = bank.clip(SoundBank::kTrainRunning)->samples();
    EXPECT_NEAR(test::peakFrequency(run, kRate, 40, 400), SoundBank::kRunningHum, 1.0);
    EXPECT_NEAR(bank.clip(SoundBank::kTrainRunning)->length(), 2.f, 0.01f);
}

TEST(SoundBank, UnknownNameIsRefusedNamingIt) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    try {
        SoundBank::of(engine).clip("Whistle");
        // Reached only when clip() returns. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "an unknown sound was made";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Whistle\""), std::string::npos);
        // The message must also mention a sound that does exist, not just the name asked for.
        EXPECT_NE(std::string(e.what()).find("Horn"), std::string::npos);
    }
}

} // namespace
} // namespace ns

namespace ns {
namespace {

// Asks twice for the same missing name and expects null both times but one log entry. A known name
// must still give a clip afterwards.
TEST(SoundBank, AClipThatCannotBeMadeIsLoggedOnceAndIsSilence) {
    Engine engine;
    [[maybe_unused]] ns::app::GameSetup::Installed systems = ns::app::GameSetup::install(engine);
    SoundBank& bank = SoundBank::of(engine);
    EXPECT_EQ(bank.clipOrNull("NoSuchSound"), nullptr);
    EXPECT_EQ(bank.clipOrNull("NoSuchSound"), nullptr);
    EXPECT_EQ(engine.log().count("NoSuchSound"), 1u);
    EXPECT_NE(bank.clipOrNull(SoundBank::kCrossingBell), nullptr);
    // A source given no clip plays nothing and the game goes on.
    AudioSource& s = engine.createObject("Speaker").addComponent<AudioSource>();
    s.clip = bank.clipOrNull("NoSuchSound");
    s.play();
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(s.isPlaying());
}

} // namespace
} // namespace ns
