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

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
}

TEST(WindowedRun, ScreenshotOfALevelIsAFullNonBlankPicture) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display && *display) << "this test needs an X display (DISPLAY is unset); tools/test.sh starts Xvfb";
    const std::string png = tempPath("ns_level1") + ".png", prefs = tempPath("ns_level1") + ".db";
    ProcessRun r = runNextstop("--scene Level1 --screenshot " + png + " --frames 30 --prefs " + prefs +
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

TEST(WindowedRun, WithoutADisplayItSaysSoAndLeavesTheStoreAlone) {
    const std::string prefs = tempPath("ns_nodisplay") + ".db";
    ProcessRun without;
    {
        // Bounded, so a build that opens some window anyway fails here instead of running on.
        const std::string cmd = "timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                std::string(NS_NEXTSTOP) + " --scene Level1 --prefs " + prefs + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_TRUE(p);
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            without.out.append(buf, n);
        int status = pclose(p);
        without.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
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
