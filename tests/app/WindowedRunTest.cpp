// The real binary with its window: a screenshot run under the test's X display, and the message a player
// gets without one.
#include "NextstopProcess.h"

#include "platform/window/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace nstest {
namespace {

// The binary with a prefix before it (environment settings), bounded in time so a hang fails the test.
ProcessRun runWith(const std::string& prefix, const std::string& args) {
    ProcessRun r;
    const std::string cmd = "timeout 120 " + prefix + " " + std::string(NS_NEXTSTOP) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
}

TEST(WindowedRun, ScreenshotOfALevelIsAFullNonBlankPicture) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "this test needs an X display (DISPLAY is unset); tools/test.sh starts Xvfb";
    const std::string png = tempPath("ns_level1") + ".png", prefs = tempPath("ns_level1") + ".db";
    // In a sanitizer build the windowed binary ends with a few hundred bytes the leak check cannot trace
    // (their stacks stop in the sanitizer's own allocator); the window tests check the renderer's own leaks.
    ProcessRun r = runWith("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
                           "--scene Level1 --screenshot " + png + " --frames 30 --prefs " + prefs +
                               " --pref IsgameStarted=true --pref SelTrain=1");
    std::filesystem::remove(prefs);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.field("scene"), "Level1") << r.out;
    EXPECT_EQ(r.field("frames"), "30") << r.out;
    ns::Screenshot shot = ns::Screenshot::load(png);
    std::filesystem::remove(png);
    EXPECT_EQ(shot.width(), 1280);
    EXPECT_EQ(shot.height(), 800);
    // Not one flat colour (a black or cleared screen): sample a grid and count distinct colours.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < shot.height(); y += 40)
        for (int x = 0; x < shot.width(); x += 40) {
            ns::Color c = shot.pixel(x, y);
            colours.insert(static_cast<std::uint32_t>(c.r * 255) << 16 | static_cast<std::uint32_t>(c.g * 255) << 8 |
                           static_cast<std::uint32_t>(c.b * 255));
        }
    EXPECT_GT(colours.size(), 8u) << "the picture is nearly flat";
}

// Under a virtual X server nothing waits for the display: the loop keeps to the 60 frames a second the frame-rate
// monitor asks for instead of spinning hundreds of times a second.
TEST(WindowedRun, KeepsToTheTargetFrameRateWhenTheDisplayDoesNotPace) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "this test needs an X display (DISPLAY is unset); tools/test.sh starts Xvfb";
    const std::string prefs = tempPath("ns_pace") + ".db";
    ProcessRun r = runWith("env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
                           "--scene Level1 --max-seconds 3 --prefs " + prefs + " --pref IsgameStarted=true");
    std::filesystem::remove(prefs);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const double seconds = std::stod(r.field("game_seconds"));
    ASSERT_GT(seconds, 2.9) << r.out;
    EXPECT_LE(std::stoi(r.field("frames")), int(seconds * 60.0 * 1.05) + 2) << r.out;
}

TEST(WindowedRun, WithoutADisplayItSaysSoAndLeavesTheStoreAlone) {
    const std::string prefs = tempPath("ns_nodisplay") + ".db";
    ProcessRun without =
        runWith("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--scene Level1 --prefs " + prefs);
    EXPECT_EQ(without.exitCode, 1) << without.out;
    EXPECT_NE(without.out.find("no display: set DISPLAY or run under Xvfb"), std::string::npos) << without.out;
    EXPECT_FALSE(std::filesystem::exists(prefs)) << "a start without a window wrote the store";
    std::filesystem::remove(prefs);
}

TEST(WindowedRun, ScreenshotNeedsTheWindow) {
    ProcessRun r = runNextstop("--headless --scene Level1 --screenshot /tmp/never.png --frames 2");
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("--screenshot needs the window"), std::string::npos) << r.out;
}

} // namespace
} // namespace nstest
