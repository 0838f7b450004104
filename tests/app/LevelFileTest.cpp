// A level creator's file, written outside the game's folder with its own table entry: played with --level and
// checked with --check-levels, as a creator would before anyone plays it.
#include "NextstopProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using nstest::ProcessRun;
using nstest::runNextstop;

namespace {

// About 2.2 km: a right-hand platform, a village limit with an XP marker in it, a level crossing, two stops.
std::string smallLevel(int totalTime) {
    std::string text = R"({
  "level": 7,
  "weather": "evening",
  "track": [
    {"type": "straight", "length": 600},
    {"type": "curve", "radius": 500, "angle": 20, "turn": "right"},
    {"type": "straight", "length": 1446}
  ],
  "train": {"distance": 100},
  "stations": [
    {"name": "Alpha", "distance": 900, "platform": "right"},
    {"name": "Omega", "distance": 2000}
  ],
  "speedZones": [{"distance": 150, "limit": 60}, {"distance": 1150, "limit": 35}, {"distance": 1700, "limit": 50}],
  "xpMarkers": [{"distance": 300}, {"distance": 1300}, {"distance": 1600}],
  "crossings": [{"distance": 1500}],
  "table": {"maxXP": 260, "TotalTime": )";
    text += std::to_string(totalTime);
    text += R"(, "TotalStops": 2, "startStation": "Start", "endStation": "Omega"}
})";
    return text;
}

class CreatorFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("nextstop-creator-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        const auto p = dir / name;
        std::ofstream(p) << text;
        return p;
    }
    ProcessRun play(const std::filesystem::path& file, int train) const {
        std::string args = "--headless --level ";
        args += file.string();
        args += " --autopilot --pref IsgameStarted=true --pref SelTrain=";
        args += std::to_string(train);
        args += " --prefs ";
        args += (dir / "prefs.db").string();
        args += " --until LevelComplete,LevelFail";
        std::filesystem::remove(dir / "prefs.db");
        return runNextstop(args);
    }
    std::filesystem::path dir;
};

} // namespace

TEST_F(CreatorFolder, ALevelFileFromAnyFolderWinsThreeStarsWithEveryLocomotive) {
    const auto file = write("my-line.json", smallLevel(400));
    for (int train = 1; train <= 6; ++train) {
        SCOPED_TRACE(train);
        ProcessRun r = play(file, train);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(r.field("scene"), "LevelComplete") << r.lastLine();
        EXPECT_EQ(r.intField("level"), 7) << r.lastLine();
        EXPECT_EQ(r.intField("stars"), 3) << r.lastLine();
        // The file's own time, not the shipped level 7's.
        EXPECT_LT(std::stod(r.field("time_left")), 400.0) << r.lastLine();
        EXPECT_GT(std::stod(r.field("time_left")), 0.0) << r.lastLine();
    }
}

TEST_F(CreatorFolder, ABrokenFileStopsTheStartWithFilePointerAndReason) {
    std::string text = smallLevel(400);
    text.replace(text.find("\"distance\": 2000"), 16, "\"distance\": 2900");
    const auto file = write("Broken.json", text);
    ProcessRun r = play(file, 1);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find(file.string() + ": /stations/1/distance: 2900.0 m is beyond the end of the line"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("result:"), std::string::npos) << r.out;
}

TEST_F(CreatorFolder, CheckLevelsPassesAGoodFileAndNamesTheSecondsATightOneIsShort) {
    const auto good = write("Good.json", smallLevel(400));
    ProcessRun ok = runNextstop("--check-levels " + good.string() + " --jobs 4");
    EXPECT_EQ(ok.exitCode, 0) << ok.out;
    // One row per locomotive, each with three stars, and every mistake failing: fined, silent, no stop.
    for (int train = 1; train <= 6; ++train) {
        const std::string row = "Good.json             " + std::to_string(train) + "     3      265/260";
        EXPECT_NE(ok.out.find(row), std::string::npos) << ok.out;
    }
    EXPECT_EQ(ok.out.find("!"), std::string::npos) << ok.out;

    // 200 s: the slowest locomotive needs 190 s at its top speed for the 1.9 km, and the stops on top.
    const auto tight = write("Tight.json", smallLevel(200));
    ProcessRun short_ = runNextstop("--check-levels " + tight.string() + " --jobs 4");
    EXPECT_EQ(short_.exitCode, 1) << short_.out;
    EXPECT_NE(short_.out.find("Tight.json            too tight: 16 s short"), std::string::npos) << short_.out;
}
