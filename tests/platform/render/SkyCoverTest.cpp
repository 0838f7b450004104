/*
 * Checks which horizontal bands of the screen may show sky, given a flat ground rectangle and a
 * camera view. The first test compares the returned band range with its own ray calculation,
 * sampled over 300 random cameras. The second pins exact ranges for chosen poses and for the
 * situations in which all bands must be kept. Bands are counted from the bottom of the view.
 */
#include "platform/render/SkyCover.h"

#include "platform/core/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace ns;

namespace {

// Tangent of half the angle: tan(30 degrees) = 0.57735.
constexpr float kTanY = 0.57735f; // a 60 degree view
constexpr float kAspect = 1.6f;
constexpr int kRows = 32;
const RenderSettings::Ground kGround{true, 0.f, -3000.f, 3000.f, -3000.f, 3000.f};

// The three axes are the world axes turned by the camera's rotation. The far plane is at 1000 m
// and the view is 800 pixels high.
SkyCover::View view(const Vec3& at, const Quat& turn) {
    return {at, turn * Vec3::right(), turn * Vec3::up(), turn * Vec3::forward(), kTanY * kAspect, kTanY, 1000.f, 800};
}

// Every pixel whose view ray does not meet the ground before the far plane lies in the rows given, and the
// rows given leave out much of what the ground covers: checked pixel by pixel over cameras turned every way.
TEST(SkyCover, EveryPixelTheGroundLeavesUncoveredIsInTheRowsDrawn) {
    std::mt19937 rng(7);
    auto uni = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    int partial = 0;
    for (int k = 0; k < 300; ++k) {
        // Cameras stay within 400 m of the middle on each axis. A corner ray is about 1479 m long
        // at the far plane, so it ends well inside the 3000 m edge and the result must never fall
        // back to all rows.
        const Vec3 at{uni(-400.f, 400.f), k % 3 == 0 ? uni(0.5f, 6.f) : uni(0.5f, 300.f), uni(-400.f, 400.f)};
        const Quat turn = Quat::euler(uni(-90.f, 90.f), uni(-180.f, 180.f), k % 4 == 0 ? uni(-180.f, 180.f) : 0.f);
        const SkyCover::View v = view(at, turn);
        const SkyCover::Rows rows = SkyCover::visibleRows(kGround, v, kRows);
        ASSERT_FALSE(rows.all) << "camera " << k;
        if (rows.count > 0 && rows.count < kRows) ++partial;
        for (int py = 0; py < 800; py += 5)
            for (int px = 0; px < 1280; px += 16) {
                // Pixel centres are mapped to -1..1. The forward part of d has length 1, so a
                // multiple of d is a depth that can be compared with the far plane directly.
                const float x = (float(px) + 0.5f) / 640.f - 1.f, y = (float(py) + 0.5f) / 400.f - 1.f;
                const Vec3 d = v.forward + v.right * (x * v.tanX) + v.up * (y * v.tanY);
                // At 5 m up, a ray with d.y = -0.01 meets the ground at depth 500 and is covered;
                // with d.y = -0.004 it would need 1250, so sky shows.
                const bool groundBeforeFar = d.y < 0.f && (kGround.height - at.y) / d.y <= v.farPlane;
                if (groundBeforeFar) continue;
                // Each band is 800 / 32 = 25 pixels high.
                const int row = py * kRows / 800;
                ASSERT_TRUE(row >= rows.first && row < rows.first + rows.count)
                    << "camera " << k << ": pixel (" << px << ", " << py << ") sees sky in row " << row
                    << " outside rows " << rows.first << " + " << rows.count;
            }
    }
    EXPECT_GT(partial, 60) << "cameras looking near level should see the sky over part of the view only";
}

TEST(SkyCover, WhereTheGroundCannotBeReliedOnEveryRowIsTested) {
    const Quat level = Quat::identity();
    struct Case {
        const char* what;
        RenderSettings::Ground ground;
        SkyCover::View view;
        bool all;
        int first, count;
    };
    SkyCover::View ortho = view({0.f, 5.f, 0.f}, level);
    ortho.tanX = ortho.tanY = 0.f;
    // In the level case the ground ends 5 / 1000 below the axis, at pixel 400 * (1 - 0.005 /
    // 0.57735), about 396.5. That is band 15, and 15 to 31 makes 17 bands. Upside down, the limit
    // mirrors to about 403.5, band 16, so bands 0 to 16 remain.
    const Case cases[] = {
        // 5 m up, looking level: the sky from just under the middle of the view up (the ground's far edge is
        // 0.3 degrees under the horizon).
        {"level, 5 m up", kGround, view({0.f, 5.f, 0.f}, level), false, 15, 17},
        {"straight down", kGround, view({0.f, 5.f, 0.f}, Quat::euler(90.f, 0.f, 0.f)), false, 0, 0},
        {"straight up", kGround, view({0.f, 5.f, 0.f}, Quat::euler(-90.f, 0.f, 0.f)), false, 0, kRows},
        {"upside down", kGround, view({0.f, 5.f, 0.f}, Quat::euler(0.f, 0.f, 180.f)), false, 0, 17},
        {"no ground", {}, view({0.f, 5.f, 0.f}, level), true, 0, kRows},
        {"under the ground", kGround, view({0.f, -1.f, 0.f}, level), true, 0, kRows},
        {"the far plane reaching past its edge", kGround, view({2000.f, 5.f, 0.f}, level), true, 0, kRows},
        {"an orthographic camera", kGround, ortho, true, 0, kRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SkyCover::Rows r = SkyCover::visibleRows(c.ground, c.view, kRows);
        // Even when the flag is set, first and count still span all 32 bands.
        EXPECT_EQ(r.all, c.all);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.count, c.count);
    }
}

} // namespace
