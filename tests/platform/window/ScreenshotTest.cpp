/*
 * Checks that a drawn frame comes back unchanged from a PNG file, and that unusable paths, a pixel
 * buffer of the wrong size and a shader that does not compile are answered with exceptions. The
 * first test draws a scene through the window fixture's camera, box and draw(); the others work on
 * a hand-made 2 x 2 image and on GLSL strings.
 */
#include "WindowFixture.h"

#include "platform/window/GlProgram.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace nstest {
namespace {

using ScreenshotTest = WindowTest;

TEST_F(ScreenshotTest, PngRoundTripsTopRowFirst) {
    addCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 1.f});
    // Red in the upper part of the view.
    addBox("High", {0.f, 1.2f, 5.f}, {1.f, 0.f, 0.f, 1.f}, {0.5f, 0.5f, 0.5f});
    ns::Screenshot shot = draw();
    // The process id keeps test processes running side by side from sharing one file.
    const auto file = std::filesystem::temp_directory_path() / ("ns_shot_" + std::to_string(::getpid()) + ".png");
    shot.savePng(file);
    ns::Screenshot back = ns::Screenshot::load(file);
    std::filesystem::remove(file);
    ASSERT_EQ(back.width(), kWidth);
    ASSERT_EQ(back.height(), kHeight);
    EXPECT_EQ(back.pixels(), shot.pixels());
    // Row 0 is the top, so 24 rows less than the middle lies above it, where the box is; a flipped
    // image would show the box below the middle instead.
    EXPECT_PRED3(near, back.pixel(kWidth / 2, kHeight / 2 - 24), (ns::Color{1.f, 0.f, 0.f}), 0.02f);
    EXPECT_EQ(back.pixel(0, 0).a, 1.f);
}

TEST_F(ScreenshotTest, WriteAndReadFailuresNameTheFile) {
    ns::Screenshot shot(2, 2, std::vector<std::uint8_t>(16, 200));
    try {
        shot.savePng("/nonexistent-dir/x.png");
        FAIL() << "no error for an unwritable path";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/x.png"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ns::Screenshot::load("/nonexistent-dir/x.png"), std::runtime_error);
    // A 2 x 2 RGBA image takes 2 * 2 * 4 = 16 bytes, so 15 is one short.
    EXPECT_THROW(ns::Screenshot(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);
}

TEST_F(ScreenshotTest, ShaderErrorsNameTheProgramAndStage) {
    const char* vs = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    // The vertex shader is valid, so the error has to come from this stage.
    const char* badFs = "#version 330 core\nout vec4 c;\nvoid main() { c = undefinedThing; }\n";
    try {
        ns::GlProgram p("broken", vs, badFs);
        FAIL() << "a fragment shader that does not compile was accepted";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("'broken'"), std::string::npos) << what;
        EXPECT_NE(what.find("fragment"), std::string::npos) << what;
        EXPECT_NE(what.find("undefinedThing"), std::string::npos) << "GL's log is missing: " << what;
    }
}

} // namespace
} // namespace nstest
