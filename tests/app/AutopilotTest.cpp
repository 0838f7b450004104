// The autopilot plays the real levels headless, through the HUD and the cab levers, and the result line
// tells how the level ended.
#include "NextstopProcess.h"
#include "StoreFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>

using nstest::ProcessRun;
using nstest::runNextstop;

namespace {

ProcessRun play(int level, int train, const std::string& extra = "--autopilot") {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("nextstop-autopilot-" + std::to_string(level) + "-" + std::to_string(train) + "-" +
                        std::to_string(std::hash<std::string>{}(extra)) + "-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(prefs);
    ProcessRun r = runNextstop("--headless --until LevelComplete,LevelFail --scene Level" + std::to_string(level) +
                               " " + extra + " --pref IsgameStarted=true --pref SelTrain=" + std::to_string(train) +
                               " --prefs " + prefs.string());
    std::filesystem::remove(prefs);
    return r;
}

// A level's row of --check-levels: the careful driver with one locomotive, and beside it a mistake that ends
// the level early. Every locomotive with every mistake is tools/check-levels.sh.
ProcessRun check(int level, int train, const std::string& mistakes) {
    const auto file = std::filesystem::path(NS_DATA_DIR) / "levels" / ("Level" + std::to_string(level) + ".json");
    return runNextstop("--check-levels " + file.string() + " --trains " + std::to_string(train) + " --mistakes " +
                       mistakes + " --jobs 2");
}

// The other branch ends at a wrong station soon after a junction; flat out derails on an unsafe curve (on
// Level7 flat out runs until the time is up, a whole level's play). Levels 1 to 5 have their
// mistakes' own tests below.
std::string cheapMistake(int level) {
    switch (level) {
    case 9:
    case 11:
    case 13:
    case 14:
    case 16:
    case 18:
    case 20:
        return "wrongbranch";
    case 10:
    case 15:
    case 17:
    case 19:
        return "overspeed";
    default:
        return "none";
    }
}

class AutopilotDrives : public ::testing::TestWithParam<std::tuple<int, int>> {};

} // namespace

TEST_P(AutopilotDrives, CheckedRowHasThreeStarsAndItsMistakeFails) {
    const auto [level, train] = GetParam();
    ProcessRun r = check(level, train, cheapMistake(level));
    EXPECT_EQ(r.exitCode, 0) << r.out;
    const std::string name = "Level" + std::to_string(level) + ".json";
    const auto at = r.out.find("\n" + name);
    ASSERT_NE(at, std::string::npos) << r.out;
    std::istringstream row(r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1));
    std::string file, loco, stars, xp, left;
    row >> file >> loco >> stars >> xp >> left;
    EXPECT_EQ(loco, std::to_string(train)) << r.out;
    EXPECT_EQ(stars, "3") << r.out;           // LevelComplete, no fail, three stars
    EXPECT_GT(std::stod(left), 0.0) << r.out; // seconds to spare
    // A mistake played fails as designed; one not played shows "-". A "!" marks any cell that went wrong.
    EXPECT_EQ(r.out.find('!'), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("every level won with three stars"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(LevelsAndLocomotives, AutopilotDrives,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5), ::testing::Values(1, 2, 3, 4, 5, 6)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Train" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Levels 6 to 20, one locomotive each in turn (every level with every locomotive is --check-levels' work).
INSTANTIATE_TEST_SUITE_P(LaterLevels, AutopilotDrives,
                         ::testing::Values(std::make_tuple(6, 1), std::make_tuple(7, 2), std::make_tuple(8, 3),
                                           std::make_tuple(9, 4), std::make_tuple(10, 5), std::make_tuple(11, 6),
                                           std::make_tuple(12, 1), std::make_tuple(13, 2), std::make_tuple(14, 3),
                                           std::make_tuple(15, 4), std::make_tuple(16, 5), std::make_tuple(17, 6),
                                           std::make_tuple(18, 1), std::make_tuple(19, 2), std::make_tuple(20, 3)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Train" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(AutopilotTutorial, AFirstPlayOfLevel0EndsCompleteWithThreeStars) {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("nextstop-autopilot-tutorial-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(prefs);
    // No "IsgameStarted": the tutorial's own rules, 300 s and one stop.
    ProcessRun r =
        runNextstop("--headless --until LevelComplete,LevelFail --scene Level0 --autopilot --prefs " + prefs.string());
    std::filesystem::remove(prefs);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.field("scene"), "LevelComplete") << r.lastLine();
    EXPECT_EQ(r.intField("level"), 0) << r.lastLine();
    EXPECT_EQ(r.intField("stars"), 3) << r.lastLine();
    EXPECT_EQ(r.field("fail"), "none") << r.lastLine();
    EXPECT_GT(std::stod(r.field("time_left")), 0.0) << r.lastLine();
}

// A level started directly from a store that has "IsgameStarted" but no "SelTrain" (as a new player's store
// can): the first locomotive, the one a new player owns, drives it, with nothing logged as wrong and no key
// written for it. The whole play matches one with locomotive 1 chosen.
TEST(AutopilotStart, AStoreWithoutSelTrainDrivesTheFirstLocomotiveQuietly) {
    const auto store = nstest::freshStore("no-seltrain");
    ProcessRun r = runNextstop("--headless --until LevelComplete,LevelFail --scene Level1 --autopilot --pref "
                               "IsgameStarted=true --prefs " +
                               store.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out.find("[error]"), std::string::npos) << r.out;
    EXPECT_EQ(r.field("scene"), "LevelComplete") << r.lastLine();
    EXPECT_EQ(r.lastLine(), play(1, 1).lastLine());
    EXPECT_EQ(nstest::readStore(store).count("SelTrain"), 0u);
    std::filesystem::remove(store);
}

TEST(AutopilotMistakes, OverspeedAtMarkersCostsXPAndAStar) {
    ProcessRun clean = play(1, 6);
    ProcessRun fast = play(1, 6, "--autopilot-mistakes overspeed");
    ASSERT_EQ(fast.field("scene"), "LevelComplete") << fast.lastLine();
    EXPECT_LT(fast.intField("xp"), clean.intField("xp")) << fast.lastLine();
    EXPECT_LT(fast.intField("stars"), 3) << fast.lastLine();
}

TEST(AutopilotMistakes, SilentCrossingsLoseTheHornXP) {
    ProcessRun clean = play(1, 6);
    ProcessRun silent = play(1, 6, "--autopilot-mistakes nohorn");
    ASSERT_EQ(silent.field("scene"), "LevelComplete") << silent.lastLine();
    // Two crossings: each loses its +250 and costs 100 more (the total never drops below 0).
    EXPECT_LE(silent.intField("xp"), clean.intField("xp") - 2 * 250) << silent.lastLine();
    EXPECT_EQ(silent.intField("stars"), 0) << silent.lastLine();
}

TEST(AutopilotMistakes, WrongBranchEndsAtTheWrongStation) {
    ProcessRun r = play(2, 3, "--autopilot-mistakes wrongbranch");
    EXPECT_EQ(r.field("scene"), "LevelFail") << r.lastLine();
    EXPECT_EQ(r.field("fail"), "WrongStation") << r.lastLine();
}

TEST(AutopilotMistakes, NeverStoppingRunsOutOfTime) {
    ProcessRun r = play(1, 6, "--autopilot-mistakes nostop");
    EXPECT_EQ(r.field("scene"), "LevelFail") << r.lastLine();
    EXPECT_EQ(r.field("fail"), "TimeOut") << r.lastLine();
    EXPECT_NEAR(std::stod(r.field("time_left")), 0.0, 0.05) << r.lastLine();
}

// Level 2's junction is taken by the turn key and its stops made with the throttle, brake and door keys.
TEST(AutopilotKeys, KeysAloneTakeTheJunctionAndEveryStopOfLevelTwo) {
    ProcessRun r = play(2, 4, "--autopilot-input keys");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.field("scene"), "LevelComplete") << r.lastLine();
    EXPECT_EQ(r.intField("stars"), 3) << r.lastLine();
}

TEST(AutopilotMistakes, UnknownMistakeIsABadOption) {
    ProcessRun r = runNextstop("--headless --scene Level1 --autopilot-mistakes sleepy");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("sleepy"), std::string::npos) << r.out;
}
