/*
 * Checks a path through given points, which is read by a fraction of its total length rather than
 * by point number. The points are deliberately uneven, so a path that gave each leg the same share
 * of the range would fail. Straight and curved paths are compared by position, by direction and by
 * the spacing of equal steps. The last tests cover repeated, single, absent and non-finite points.
 */
#include "platform/tween/TweenPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace ns {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Unevenly spaced points with a sharp turn: 10 m along x, then 30 m along z, then 2 m back along x.
const std::vector<Vec3> kPoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 30}, {8, 0, 30}};

// The legs add up to 10 + 30 + 2 = 42. At 25 the path is 15 m into the second leg, at (10, 0, 15);
// at 41 it is 1 m into the last, at (9, 0, 30). Fractions outside 0 to 1 hold at the ends.
TEST(TweenPath, StraightPathIsParameterisedByDistance) {
    const TweenPath path(kPoints, PathShape::Straight);
    EXPECT_FLOAT_EQ(path.length(), 42.f);
    expectNear(path.pointAt(0.f), {0, 0, 0});
    expectNear(path.pointAt(10.f / 42.f), {10, 0, 0});
    expectNear(path.pointAt(25.f / 42.f), {10, 0, 15});
    expectNear(path.pointAt(41.f / 42.f), {9, 0, 30});
    expectNear(path.pointAt(1.f), {8, 0, 30});
    expectNear(path.pointAt(2.f), {8, 0, 30});
    expectNear(path.pointAt(-1.f), {0, 0, 0});
}

TEST(TweenPath, StraightPathFacesAlongEachLeg) {
    const TweenPath path(kPoints, PathShape::Straight);
    expectNear(path.directionAt(5.f / 42.f), {1, 0, 0});
    // Half of 42 is 21 m, which is 11 m into the second leg.
    expectNear(path.directionAt(0.5f), {0, 0, 1});
    expectNear(path.directionAt(41.f / 42.f), {-1, 0, 0});
}

TEST(TweenPath, CatmullRomPassesThroughEveryPoint) {
    const TweenPath path(kPoints, PathShape::CatmullRom);
    expectNear(path.pointAt(0.f), kPoints.front());
    expectNear(path.pointAt(1.f), kPoints.back());
    // The curve is searched for the sample closest to each point. With 20000 steps over roughly 42
    // m, samples are about 2 mm apart, well under the 0.01 limit.
    for (const Vec3& p : kPoints) {
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i <= 20000; ++i)
            best = std::min(best, Vec3::distance(path.pointAt(i / 20000.f), p));
        EXPECT_LT(best, 0.01f) << "point " << p.x << "," << p.y << "," << p.z;
    }
    // Smooth, so a little longer than the polyline through the same points.
    EXPECT_GT(path.length(), 42.f);
}

TEST(TweenPath, EqualFractionsAreEqualDistancesAlongTheCurve) {
    for (PathShape shape : {PathShape::Straight, PathShape::CatmullRom}) {
        const TweenPath path(kPoints, shape);
        // Fine steps, so a chord is as long as its arc even round the hairpin at the end.
        const int n = 2000;
        const float step = path.length() / n;
        Vec3 prev = path.pointAt(0.f);
        for (int i = 1; i <= n; ++i) {
            const Vec3 p = path.pointAt(static_cast<float>(i) / n);
            // A chord across a corner of the polyline is shorter than the way round it.
            const float tolerance = shape == PathShape::Straight ? 0.3f * step : 0.04f * step;
            // Across a right-angled corner a chord can shrink to 0.707 of the step, a loss of
            // 0.293, which is why the straight path is allowed 0.3. The curve has no corners and
            // gets 0.04.
            EXPECT_NEAR(Vec3::distance(prev, p), step, tolerance) << "sample " << i;
            prev = p;
        }
    }
}

TEST(TweenPath, CatmullRomDirectionIsTheTangentOfTheCurve) {
    const TweenPath path(kPoints, PathShape::CatmullRom);
    for (float f : {0.05f, 0.2f, 0.35f, 0.5f, 0.7f, 0.95f}) {
        // The chord between two near samples on either side approximates the tangent without using
        // the direction code. A cosine of 0.999 allows about 2.6 degrees.
        const Vec3 chord = (path.pointAt(f + 1e-3f) - path.pointAt(f - 1e-3f)).normalized();
        const Vec3 dir = path.directionAt(f);
        EXPECT_NEAR(dir.magnitude(), 1.f, 1e-4f);
        EXPECT_GT(Vec3::dot(dir, chord), 0.999f) << "at " << f;
    }
}

TEST(TweenPath, DuplicatePointsAreMergedAndOnePointStandsStill) {
    // Two distinct points remain, 4 m apart along z. Kept duplicates would add legs of no length,
    // which have no direction.
    const TweenPath path({{1, 2, 3}, {1, 2, 3}, {1, 2, 7}, {1, 2, 7}}, PathShape::CatmullRom);
    EXPECT_EQ(path.points().size(), 2u);
    EXPECT_NEAR(path.length(), 4.f, 1e-4f);
    expectNear(path.directionAt(0.f), {0, 0, 1});

    // A path of no length must still give a position, and its direction is zero rather than the
    // result of a division by zero.
    const TweenPath still({{5, 5, 5}}, PathShape::Straight);
    expectNear(still.pointAt(0.5f), {5, 5, 5});
    expectNear(still.directionAt(0.5f), {0, 0, 0});
}

TEST(TweenPath, BadPointsAreRejectedByIndex) {
    EXPECT_THROW(TweenPath({}, PathShape::Straight), std::invalid_argument);
    try {
        TweenPath({{0, 0, 0}, {1, std::nanf(""), 0}}, PathShape::Straight);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        // The message counts points from zero, so the second one is point 1.
        EXPECT_NE(std::string(e.what()).find("point 1"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace ns
