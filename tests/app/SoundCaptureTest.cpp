// The game heard as a player hears it: the real binary in its window under the test's X display, OpenAL
// Soft writing what it plays to a WAV file, the autopilot driving Level1 and the test pressing real keys and
// clicking with xdotool (the horn held, a pause, the pause screen's sound switch). The file is then measured.
#include "NextstopProcess.h"
#include "WaveFile.h"
#include "app/GameSetup.h"

#include "environment/SoundBank.h"
#include "platform/audio/SignalProbe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "train/AiTrainSound.h"
#include "train/TrainSound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace nstest {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The band pitches of the moving sound, as heard frequencies of its hum.
double bandHum(float curSpeed) {
    return ns::SoundBank::kRunningHum * ns::TrainSound::movingBand(curSpeed).pitch;
}

struct Capture {
    fs::path dir;
    fs::path wav, conf, prefs, out;

    explicit Capture(const std::string& name) {
        dir = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        wav = dir / "heard.wav";
        conf = dir / "alsoft.conf";
        prefs = dir / "prefs.db";
        out = dir / "out.txt";
        std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 22050\nchannels = mono\n"
                            << "sample-type = int16\noutput-limiter = false\ndither = false\n"
                            << "[wave]\nfile = " << wav.string() << "\n";
    }
    // NS_KEEP_CAPTURE=1 keeps the file for listening (or a spectrogram: sox heard.wav -n spectrogram).
    ~Capture() {
        if (!std::getenv("NS_KEEP_CAPTURE")) fs::remove_all(dir);
    }

    // The game in the background on `display`; returns the thread that waits for it.
    std::thread start(const std::string& display, const std::string& args) const {
        const std::string cmd = "timeout 240 env -u ALSOFT_DRIVERS DISPLAY=" + display +
                                " ALSOFT_CONF=" + conf.string() + " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                                std::string(NS_NEXTSTOP) + " " + args + " --prefs " + prefs.string() + " > " +
                                out.string() + " 2>&1";
        return std::thread([cmd] { (void)std::system(cmd.c_str()); });
    }
    std::string output() const {
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// An X display of the test's own, so no other test's window takes the keys, the click or the focus.
struct PrivateDisplay {
    std::string name;
    pid_t pid = 0;

    PrivateDisplay() {
        for (int n = 150 + ::getpid() % 50; n < 250; ++n) {
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (fs::exists(lock) || fs::exists(socket)) continue;
            name = std::to_string(n).insert(0, 1, ':');
            std::string display = name;
            char xvfb[] = "Xvfb", screen[] = "-screen", zero[] = "0", size[] = "1280x800x24", nolisten[] = "-nolisten",
                 tcp[] = "tcp";
            char* argv[] = {xvfb, display.data(), screen, zero, size, nolisten, tcp, nullptr};
            if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, argv, environ) != 0) return;
            for (int i = 0; i < 100 && !fs::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!fs::exists(socket)) name.clear();
            return;
        }
    }
    ~PrivateDisplay() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    bool ok() const { return !name.empty(); }
};

struct Xdo {
    std::string display;
    bool operator()(const std::string& args) const {
        return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
    }
};

// Stretches where the file is silent (digital silence: the listener's gain is 0), in seconds.
struct Span {
    double from, to;
    double length() const { return to - from; }
};
std::vector<Span> silences(const std::vector<float>& s, int rate, double minSeconds) {
    const std::size_t hop = static_cast<std::size_t>(rate / 20);
    std::vector<Span> out;
    double start = -1;
    for (std::size_t i = 0; i + hop <= s.size(); i += hop) {
        const bool quiet = ns::test::rms(ns::test::slice(s, i, hop)) < 1e-4;
        const double t = static_cast<double>(i) / rate;
        if (quiet && start < 0) start = t;
        if (!quiet && start >= 0) {
            if (t - start >= minSeconds) out.push_back({start, t});
            start = -1;
        }
    }
    const double end = static_cast<double>(s.size()) / rate;
    if (start >= 0 && end - start >= minSeconds) out.push_back({start, end});
    return out;
}

// The longest stretch in which the tone at `freq` stands out (amplitude above `threshold` in 0.1 s windows).
Span longestTone(const std::vector<float>& s, int rate, double freq, double threshold) {
    const std::size_t hop = static_cast<std::size_t>(rate / 20), window = static_cast<std::size_t>(rate / 10);
    Span best{0, 0};
    double start = -1;
    for (std::size_t i = 0; i + window <= s.size(); i += hop) {
        const bool on = ns::test::toneAmplitude(ns::test::slice(s, i, window), rate, freq) > threshold;
        const double t = static_cast<double>(i + window / 2) / rate;
        if (on && start < 0) start = t;
        if (!on && start >= 0) {
            if (t - start > best.length()) best = {start, t};
            start = -1;
        }
    }
    return best;
}

// Where a clip of the bank starts sounding in `s` (seconds) and how alike the best match is.
struct Match {
    double at = -1, likeness = 0;
};
Match findClip(const std::vector<float>& s, int rate, const ns::ClipRef& clip, double from, double to) {
    const auto part =
        ns::test::slice(s, static_cast<std::size_t>(from * rate), static_cast<std::size_t>((to - from) * rate));
    // Its loud first 0.6 s: the door motor and hiss, the horn's two tones.
    const auto head = ns::test::slice(clip->samples(), 0, static_cast<std::size_t>(0.6 * rate));
    const auto m = matchClip(part, head);
    Match best;
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i] > best.likeness) best = {from + static_cast<double>(i) / rate, m[i]};
    return best;
}

TEST(SoundCapture, Level1HeardWithTheAutopilotTheHornAPauseAndTheMuteSwitch) {
#ifndef NS_HAVE_OPENAL
    GTEST_SKIP() << "this build has no OpenAL";
#endif
    PrivateDisplay x;
    ASSERT_TRUE(x.ok()) << "no Xvfb display of its own (tools/deps.sh test installs Xvfb)";
    const Xdo xdo{x.name};
    ASSERT_TRUE(xdo("version")) << "this test needs xdotool (tools/deps.sh test installs it)";
    Capture cap("ns_sound_level1");
    constexpr double kGameSeconds = 62;
    std::thread game =
        cap.start(x.name, "--scene Level1 --autopilot --autopilot-mistakes nohorn --pref IsgameStarted=true "
                          "--pref SelTrain=1 --max-seconds " +
                              std::to_string(static_cast<int>(kGameSeconds)));
    ASSERT_TRUE(xdo("search --sync --name '^Next Stop$' windowfocus --sync")) << "the window never came";
    const auto t0 = Clock::now();
    auto at = [&](double s) { std::this_thread::sleep_until(t0 + std::chrono::duration<double>(s)); };
    // The horn held 1.2 s; a 3 s pause; then paused again, the sound switch clicked, and resumed.
    constexpr double kHornAt = 24, kHornHeld = 1.2, kPauseAt = 44, kPauseFor = 3, kMuteAt = 52;
    at(kHornAt);
    xdo("keydown h");
    at(kHornAt + kHornHeld);
    xdo("keyup h");
    at(kPauseAt);
    xdo("key p");
    at(kPauseAt + kPauseFor);
    xdo("key p");
    at(kMuteAt);
    xdo("key p");
    at(kMuteAt + 1);
    xdo("mousemove 640 662 click 1"); // the pause screen's sound switch, under its buttons
    at(kMuteAt + 2);
    xdo("key p");
    game.join();
    const std::string out = cap.output();
    ProcessRun run;
    run.out = out;
    ASSERT_EQ(run.field("scene"), "Level1") << out;
    EXPECT_EQ(run.field("fail"), "none") << out;
    EXPECT_NEAR(std::stod(run.field("game_seconds")), kGameSeconds, 0.1) << out;

    int rate = 0;
    const std::vector<float> heard = readWav(cap.wav, rate);
    ASSERT_EQ(rate, 22050) << out;
    const double length = static_cast<double>(heard.size()) / rate;
    ASSERT_GT(length, kMuteAt + 5) << out;
    ns::Engine bankEngine;
    ns::app::GameSetup::install(bankEngine);
    ns::SoundBank& bank = ns::SoundBank::of(bankEngine);
    std::ostringstream timeline;
    auto window = [&](double from, double seconds) {
        return ns::test::slice(heard, static_cast<std::size_t>(from * rate), static_cast<std::size_t>(seconds * rate));
    };

    // The doors at the opening stop, opening then closing, while the engine idles.
    const Match open = findClip(heard, rate, bank.clip(ns::SoundBank::kDoorOpen), 0, 20);
    const Match close = findClip(heard, rate, bank.clip(ns::SoundBank::kDoorClose), 0, 20);
    timeline << "door open at " << open.at << " (" << open.likeness << "), close at " << close.at << " ("
             << close.likeness << ")\n";
    EXPECT_GT(open.likeness, 0.6) << timeline.str();
    EXPECT_GT(close.likeness, 0.6) << timeline.str();
    EXPECT_LT(open.at, close.at) << timeline.str();

    // The engine: heard all along until the pause, and its hum rises with the speed. Two 2 s windows, soon
    // after the start and just before the pause, each with its main frequency in the hum's range.
    const double early = close.at + 6, late = kPauseAt - 3;
    const double earlyHum = ns::test::peakFrequency(window(early, 2), rate, 58, 128);
    const double lateHum = ns::test::peakFrequency(window(late, 2), rate, 58, 128);
    timeline << "hum " << earlyHum << " Hz at " << early << " s, " << lateHum << " Hz at " << late << " s\n";
    EXPECT_GT(ns::test::rms(window(early, 2)), 0.01) << timeline.str();
    EXPECT_NEAR(earlyHum, bandHum(10), 2.0) << timeline.str();
    EXPECT_GT(lateHum, earlyHum + 15) << timeline.str();

    // The horn: its upper tone stands out for as long as the key was held, not the clip's 3 s.
    const Span horn = longestTone(heard, rate, 415.3, 0.02);
    timeline << "horn " << horn.from << " to " << horn.to << "\n";
    EXPECT_NEAR(horn.length(), kHornHeld, 0.35) << timeline.str();
    EXPECT_NEAR(horn.from, kHornAt, 1.5) << timeline.str();

    // Silence: the pause (sound before and after it), then from the second pause on, through the resume,
    // to the end: muted.
    const auto quiet = silences(heard, rate, 1.0);
    for (const Span& s : quiet)
        timeline << "silent " << s.from << " to " << s.to << "\n";
    ASSERT_EQ(quiet.size(), 2u) << timeline.str();
    EXPECT_NEAR(quiet[0].from, kPauseAt, 1.5) << timeline.str();
    EXPECT_NEAR(quiet[0].length(), kPauseFor, 0.5) << timeline.str();
    EXPECT_NEAR(quiet[1].from, kMuteAt, 1.5) << timeline.str();
    EXPECT_NEAR(quiet[1].to, length, 0.1) << "muted to the end, though the game went on\n" << timeline.str();

    std::printf("%s", timeline.str().c_str()); // the measurements, for the record

    // The switch is kept for the next start.
    ns::Log log;
    ns::PrefStore store(log);
    ASSERT_TRUE(store.open(cap.prefs));
    EXPECT_EQ(store.getInt("Muted"), 1);
}

// A dummy train heard as it passes: a small level of the test's own, the player's train standing at its
// first stop with the engine idling, and beside it a dummy train (slid without physics, no body of its own)
// coming on at 100 units (20 m/s) on the neighbouring line. Its running hum, at the pitch of its real speed,
// swells as it comes, is loudest as it passes and is gone once its line has ended.
TEST(SoundCapture, ADummyTrainIsHeardComingPassingAndGone) {
#ifndef NS_HAVE_OPENAL
    GTEST_SKIP() << "this build has no OpenAL";
#endif
    PrivateDisplay x;
    ASSERT_TRUE(x.ok()) << "no Xvfb display of its own (tools/deps.sh test installs Xvfb)";
    Capture cap("ns_sound_dummy");
    const fs::path level = cap.dir / "Passing.json";
    std::ofstream(level) << R"({"level": 3,
  "track": [{"type": "straight", "length": 1900}],
  "train": {"distance": 120, "coaches": 1},
  "stations": [{"name": "End", "distance": 1800}],
  "xpMarkers": [{"distance": 600}],
  "dummyTrains": [{"distance": 110, "offset": -6, "angle": 180, "speed": 100, "move": "axes", "hidden": false,
                   "start": 200, "run": 100}],
  "table": {"maxXP": 5, "TotalTime": 600, "TotalStops": 1, "startStation": "Start", "endStation": "End"}})";
    constexpr double kGameSeconds = 20;
    cap.start(x.name, "--level " + level.string() + " --pref IsgameStarted=true --pref SelTrain=1 --max-seconds " +
                          std::to_string(static_cast<int>(kGameSeconds)))
        .join();
    ProcessRun run;
    run.out = cap.output();
    ASSERT_EQ(run.field("scene"), "Level3") << run.out;
    int rate = 0;
    const std::vector<float> heard = readWav(cap.wav, rate);
    ASSERT_EQ(rate, 22050) << run.out;
    const double hum = ns::SoundBank::kRunningHum * ns::AiTrainSound::pitchFor(20.f);
    // Its hum in each second of the capture.
    std::vector<double> level1s;
    std::ostringstream timeline;
    for (std::size_t i = 0; i + std::size_t(rate) <= heard.size(); i += std::size_t(rate)) {
        level1s.push_back(ns::test::toneAmplitude(ns::test::slice(heard, i, std::size_t(rate)), rate, hum));
        timeline << level1s.size() - 1 << " s: " << level1s.back() << "\n";
    }
    ASSERT_GE(level1s.size(), std::size_t(kGameSeconds) - 2) << run.out;
    const auto loudest = std::max_element(level1s.begin(), level1s.end());
    const std::size_t peak = std::size_t(loudest - level1s.begin());
    const auto at = ns::test::slice(heard, peak * std::size_t(rate), std::size_t(rate));
    timeline << "loudest at " << peak << " s, main frequency " << ns::test::peakFrequency(at, rate, 58, 128)
             << " Hz (its speed's hum " << hum << " Hz)\n";
    EXPECT_GT(*loudest, 0.04) << "the dummy train is not heard passing\n" << timeline.str();
    EXPECT_NEAR(ns::test::peakFrequency(at, rate, 58, 128), hum, 2.0) << timeline.str();
    // Coming: heard a little from the first second with any sound (the window's start may take a moment on a
    // loaded machine), growing.
    std::size_t first = 0;
    while (first < peak && ns::test::rms(ns::test::slice(heard, first * std::size_t(rate), std::size_t(rate))) < 1e-4)
        ++first;
    const std::size_t coming = first + 1; // the first whole second of sound
    EXPECT_GT(peak, coming + 1) << timeline.str();
    EXPECT_GT(level1s[coming], 0.001) << "not heard while it comes\n" << timeline.str();
    EXPECT_LT(level1s[coming], *loudest / 4) << timeline.str();
    // Gone: its line ends 100 m past the standing train, about 5 s after it passed; the last seconds of the
    // run (20 s of game time, the pass at 10 s) are without it.
    for (std::size_t s = level1s.size() - 3; s < level1s.size(); ++s)
        EXPECT_LT(level1s[s], 0.002) << "still heard at " << s << " s\n" << timeline.str();
    std::printf("%s", timeline.str().c_str());
}

// A front-end screen heard from its start: its own music, found in the capture by its first bars.
TEST(SoundCapture, EachScreenPlaysItsMusic) {
#ifndef NS_HAVE_OPENAL
    GTEST_SKIP() << "this build has no OpenAL";
#endif
    PrivateDisplay x;
    ASSERT_TRUE(x.ok()) << "no Xvfb display of its own (tools/deps.sh test installs Xvfb)";
    struct Screen {
        const char* scene; // "": the window's own first scene, the start-up scene, which hands over to the menu
        const char* music;
    };
    for (const Screen& screen : {Screen{"", ns::SoundBank::kMusicMenu}, Screen{"Menu", ns::SoundBank::kMusicMenu},
                                 Screen{"TrainSelection", ns::SoundBank::kMusicGarage},
                                 Screen{"LevelComplete", ns::SoundBank::kMusicLevelComplete},
                                 Screen{"LevelFail", ns::SoundBank::kMusicLevelFailed}}) {
        SCOPED_TRACE(screen.scene);
        const std::string scene = *screen.scene ? screen.scene : "StartUp";
        Capture cap("ns_sound_" + scene);
        cap.start(x.name,
                  (*screen.scene ? "--scene " + scene : std::string()) + " --pref IsgameStarted=true --max-seconds 8")
            .join();
        ProcessRun run;
        run.out = cap.output();
        ASSERT_EQ(run.field("scene"), *screen.scene ? scene : "Menu") << run.out;
        int rate = 0;
        const std::vector<float> heard = readWav(cap.wav, rate);
        ASSERT_EQ(rate, 22050) << run.out;
        ns::Engine bankEngine;
        ns::app::GameSetup::install(bankEngine);
        const ns::ClipRef music = ns::SoundBank::of(bankEngine).clip(screen.music);
        const Match m = findClip(heard, rate, music, 0, std::min(6.0, static_cast<double>(heard.size()) / rate));
        // And it goes on unbroken (from the start-up scene into the menu, too): two seconds into the track.
        const auto later = ns::test::slice(music->samples(), static_cast<std::size_t>(2.0 * rate), heard.size());
        const Match on = findClip(heard, rate, ns::AudioClip::make("later", rate, later), m.at + 1.9, m.at + 2.8);
        std::printf("%s: %s from %.2f s, likeness %.3f; 2 s on at %.2f s, likeness %.3f\n", scene.c_str(), screen.music,
                    m.at, m.likeness, on.at, on.likeness);
        EXPECT_GT(m.likeness, 0.8) << "its music is not what is heard";
        EXPECT_LT(m.at, 3.0);
        EXPECT_GT(on.likeness, 0.8) << "its music broke off or started again";
        EXPECT_NEAR(on.at, m.at + 2.0, 0.02);
    }
}

} // namespace
} // namespace nstest
