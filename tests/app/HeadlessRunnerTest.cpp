// Runs the real binary headless and reads what it prints.
#include "NextstopProcess.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using nstest::runNextstop;

namespace {

// Gives each test a directory of its own, named after the test and the process id, so runs side by
// side do not share a store. Only the path of the store is prepared; the started program makes the
// file.
class HeadlessRunner : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("nextstop-runner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so the store starts
        // empty.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        prefs = (dir / "prefs.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string prefs;
};

} // namespace

TEST_F(HeadlessRunner, RunsTheCheckSceneForTheGivenGameTime) {
    // Game time runs at 60 frames a second, so 5 s must give exactly 300 frames. The whole line is
    // compared: a new or renamed field means changing this text.
    auto r = runNextstop("--headless --scene DevRunnerCheck --max-seconds 5 --prefs " + prefs);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The probe asks for "DevRunnerDone" after 3 s, so the scene changed on the way.
    EXPECT_EQ(r.lastLine(), "result: scene=DevRunnerDone level=0 stars=0 xp=0 fail=none time_left=0.00 "
                            "game_seconds=5.00 frames=300 coins=0 unlocked=0")
        << r.out;
}

TEST_F(HeadlessRunner, StopsWhenTheGameAsksForAnUntilScene) {
    // The list is split at the comma; the first name never comes up, so the stop shows that later
    // entries count too.
    auto r = runNextstop("--headless --scene DevRunnerCheck --until Nowhere,DevRunnerDone --prefs " + prefs);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.lastLine().find("result: scene=DevRunnerDone "), std::string::npos) << r.out;
    // The probe starts on frame 1 and asks 3 s later: frame 181, and the run stops there.
    EXPECT_NE(r.lastLine().find(" frames=181"), std::string::npos) << r.out;
}

TEST_F(HeadlessRunner, SameOptionsGiveTheSameResultLine) {
    // Both runs use the same store file, so the second starts from whatever the first one left in
    // it.
    const std::string args = "--headless --scene DevRunnerCheck --seed 7 --max-seconds 4 --prefs " + prefs;
    auto a = runNextstop(args);
    auto b = runNextstop(args);
    ASSERT_EQ(a.exitCode, 0) << a.out;
    EXPECT_EQ(a.lastLine(), b.lastLine());
    // Two equal lines prove little unless they are result lines.
    EXPECT_EQ(a.lastLine().rfind("result: ", 0), 0u);
}

TEST_F(HeadlessRunner, PrefOptionsAreStoredBeforeTheFirstScene) {
    // 0.1 s is only 6 frames; the keys are read back here after the program has ended.
    auto r = runNextstop("--headless --scene DevRunnerCheck --max-seconds 0.1 --pref IsgameStarted=true "
                         "--pref SelTrain=3 --pref Negative=-12 --prefs " +
                         prefs);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ns::Log log;
    ns::PrefStore store(log);
    ASSERT_TRUE(store.open(prefs));
    EXPECT_EQ(store.getString("IsgameStarted"), "true");
    EXPECT_EQ(store.getInt("SelTrain"), 3);
    // The minus sign must not turn the value into text.
    EXPECT_EQ(store.getInt("Negative"), -12);
}

TEST_F(HeadlessRunner, BadInputEndsWithOneLineAndExitCodeTwo) {
    struct Case {
        std::string args;
        std::string mentions;
    } cases[] = {
        {"--headless --scene NoSuchScene", "NoSuchScene"},
        {"--headless --max-seconds never", "--max-seconds"},
        // Too long to count: refused, not a run that stops at once with 0 frames.
        {"--headless --max-seconds 1e308", "--max-seconds"},
        {"--headless --frobnicate", "--frobnicate"},
    };
    // The checks are not fatal, so every case runs. Bad input must also print no result line,
    // which a script could take for a finished run.
    for (const auto& c : cases) {
        auto r = runNextstop(c.args + " --prefs " + prefs);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.mentions), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("result:"), std::string::npos) << r.out;
    }
}
