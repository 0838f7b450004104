// The OpenAL backend on a real OpenAL Soft device: its wave-file writer. The test runs itself again in a
// child process whose environment points OpenAL at a config that writes a WAV file (the library reads its
// config once per process), then measures the file: pitch, volume and master volume as the game set them.
#include "app/WaveFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenALBackend.h"
#include "platform/audio/SignalProbe.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves it to the program to declare this; the parent test copies it to build the child's
// environment.
extern char** environ;

namespace ns {
namespace {

constexpr int kRate = 22050;
// At 22050 Hz one setting fills 11025 samples of the file.
constexpr float kSegment = 0.5f; // seconds per setting

using nstest::readWav;

// Skips unless the parent test set the variable, so an ordinary run of the suite never opens a
// sound device here. Assertions that fail in this test reach the parent through the exit status.
TEST(OpenALWave, ChildPlaysThroughTheDevice) {
    if (!std::getenv("NS_AUDIO_WAVE_CHILD")) GTEST_SKIP() << "runs only as the child of WaveFileHoldsWhatWasPlayed";
    std::string why;
    auto device = OpenALBackend::open(&why);
    ASSERT_NE(device, nullptr) << why;
    Engine engine;
    auto& audio = engine.addSystem<AudioSystem>(std::move(device));
    // One second of 440 Hz is a whole number of cycles, so the looped clip joins end to start
    // without a click that would disturb the measurements.
    std::vector<float> tone(kRate);
    for (int i = 0; i < kRate; ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate));
    AudioSource& src = engine.createObject("Speaker").addComponent<AudioSource>();
    src.clip = AudioClip::make("tone", kRate, std::move(tone));
    src.loop = true;
    src.play();
    // Segments: pitch 1 volume 1; pitch 1.5; volume 0.5; master 0.5; then silence.
    auto hold = [&](float seconds) {
        // The segments are found in the file by playing time, so a hold lasts a span of real time,
        // however many 1/60 s engine frames fit into it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            engine.frame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    hold(kSegment);
    src.pitch = 1.5f;
    hold(kSegment);
    src.pitch = 1.f;
    src.volume = 0.5f;
    hold(kSegment);
    src.volume = 1.f;
    audio.setMasterVolume(0.5f);
    hold(kSegment);
    src.stop();
    // Keeps the device writing after the stop; the parent measures a tenth of a second from inside
    // this tail.
    hold(0.3f);
}

TEST(OpenALWave, WaveFileHoldsWhatWasPlayed) {
#ifndef NS_HAVE_OPENAL
    GTEST_SKIP() << "this build has no OpenAL";
#else
    if (std::getenv("NS_AUDIO_WAVE_CHILD")) GTEST_SKIP() << "the child runs only the playing half";
    // The process id keeps test runs that overlap out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("ns_wave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto wav = dir / "out.wav";
    const auto conf = dir / "alsoft.conf";
    // The stream is a temporary, so the config is flushed and closed at the end of this statement,
    // before the child starts. Limiter and dither are off because they would alter the levels
    // being compared.
    std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = " << kRate
                        << "\nchannels = mono\nsample-type = int16\noutput-limiter = false\ndither = false\n"
                        << "[wave]\nfile = " << wav.string() << "\n";

    // Inherited ALSOFT_ variables are left out below, so none can compete with these settings.
    std::vector<std::string> env = {"NS_AUDIO_WAVE_CHILD=1", "ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + conf.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ALSOFT_", 0) != 0) env.emplace_back(*e);
    // These pointers lead into the strings of env, which must not grow or change from here until
    // the spawn. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=OpenALWave.ChildPlaysThroughTheDevice";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the playing child failed";

    int rate = 0;
    const std::vector<float> heard = readWav(wav, rate);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(rate, kRate);
    ASSERT_GT(heard.size(), static_cast<std::size_t>(4 * kSegment * kRate));
    // The device may write silence before the tone begins, so segment positions count from the
    // first sample that is clearly sound.
    std::size_t onset = 0;
    while (onset < heard.size() && std::abs(heard[onset]) < 0.02f)
        ++onset;
    ASSERT_LT(onset, heard.size()) << "the file is silent";
    // The middle of each segment, clear of the moments the settings changed.
    auto segment = [&](int i) {
        // Takes the middle half of a segment. For i = 1 that is 5512 samples starting 13781 after
        // the onset (1.25 * 11025).
        return test::slice(heard, onset + static_cast<std::size_t>((i + 0.25f) * kSegment * kRate),
                           static_cast<std::size_t>(0.5f * kSegment * kRate));
    };
    // Later levels are compared as ratios to this one, so a fixed gain in the device cancels out.
    const double full = test::rms(segment(0));
    EXPECT_GT(full, 0.1);
    EXPECT_NEAR(test::peakFrequency(segment(0), kRate, 200, 1000), 440.0, 2.0);
    // Pitch scales the playing rate: 440 * 1.5 = 660 Hz, with the loudness unchanged.
    EXPECT_NEAR(test::peakFrequency(segment(1), kRate, 200, 1000), 660.0, 2.0);
    EXPECT_NEAR(test::rms(segment(1)) / full, 1.0, 0.05);
    EXPECT_NEAR(test::rms(segment(2)) / full, 0.5, 0.03);
    EXPECT_NEAR(test::rms(segment(3)) / full, 0.5, 0.03);
    // Starts 2.15 s after the onset, 0.15 s past the stop, to let the last buffered sound drain.
    EXPECT_LT(test::rms(test::slice(heard, onset + static_cast<std::size_t>(4.3f * kSegment * kRate), kRate / 10)),
              0.01);
#endif
}

} // namespace
} // namespace ns
