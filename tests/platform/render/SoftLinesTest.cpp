/*
 * Checks the strip mesh made from a list of points: how many vertices and triangles it has, and
 * what each vertex carries. Each drawn point becomes two vertices at the same position, told apart
 * only by the signed width in their texture coordinates. The normals hold the direction of travel
 * rather than a surface normal.
 */
#include "platform/render/SoftLines.h"

#include <gtest/gtest.h>

using namespace ns;

namespace {

TEST(SoftLines, EachPointIsAPairOfSidesAndLongSpansAreSplit) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        // Counted after repeats are dropped and long spans split: 10 m becomes four spans of 2.5
        // m, hence 5 points, 10 vertices and 8 triangles.
        std::size_t pointsDrawn; // 0: nothing added
    };
    const Case cases[] = {
        {"two points a span apart", {{0, 0, 0}, {0, 0, 2}}, 2},
        {"a long span, split evenly", {{0, 0, 0}, {0, 0, 10}}, 5},
        {"a repeated point is skipped", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 2},
        {"one distinct point", {{1, 2, 3}, {1, 2, 3}}, 0},
        {"no points", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh m("lines");
        SoftLines::add(m, c.points, 0.05f, Color::white());
        ASSERT_NO_THROW(m.validate());
        ASSERT_EQ(m.vertexCount(), 2 * c.pointsDrawn);
        // Zero is handled apart because subtracting 1 from an unsigned zero would wrap round.
        EXPECT_EQ(m.triangleCount(), c.pointsDrawn == 0 ? 0u : 2 * (c.pointsDrawn - 1));
        for (std::size_t v = 0; v < m.vertexCount(); ++v) {
            EXPECT_EQ(m.uvs[v].x, 0.f) << "vertex " << v;
            EXPECT_EQ(m.uvs[v].y, v % 2 == 0 ? -0.05f : 0.05f) << "vertex " << v;
            EXPECT_NEAR(m.normals[v].magnitude(), 1.f, 1e-5f);
            // Both sides of a point sit on it.
            EXPECT_EQ(m.positions[v].x, m.positions[v - v % 2].x);
        }
    }
}

TEST(SoftLines, ALineWithNoWidthAddsNothing) {
    Mesh m("lines");
    SoftLines::add(m, {{0, 0, 0}, {0, 0, 2}}, 0.f, Color::white());
    EXPECT_EQ(m.vertexCount(), 0u);
}

TEST(SoftLines, TheWayOnAtABendIsBetweenItsTwoSpansAndALaterLineKeepsTheEarlierOnesVertices) {
    Mesh m("lines");
    m.positions = {{5, 5, 5}};
    SoftLines::add(m, {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, 0.1f, Color::white());
    // One earlier vertex plus two for each of three points. Vertices 3 and 4 are the bend, where
    // +z and +x average to (0.7071, 0, 0.7071).
    ASSERT_EQ(m.vertexCount(), 7u);
    // The earlier vertex got the arrays' defaults; the line's indices start past it.
    EXPECT_EQ(m.normals.size(), 7u);
    EXPECT_EQ(m.colors.size(), 7u);
    EXPECT_EQ(m.indices.front(), 1u);
    const Vec3 bend = m.normals[3];
    EXPECT_NEAR(bend.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(bend.z, 0.7071f, 1e-3f);
    EXPECT_NEAR(m.normals[1].z, 1.f, 1e-5f);
    EXPECT_NEAR(m.normals[5].x, 1.f, 1e-5f);
}

} // namespace
