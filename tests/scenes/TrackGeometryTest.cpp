/*
 * Checks the track's centre line as pure geometry, with no engine: pieces are laid end to end from
 * a start pose, and positions, tangents, headings and offsets are compared with values worked out
 * by hand. Heading 0 runs along +Z and grows to the right, so 90 points along +X. Single pieces
 * are checked through their segments, joined ones through a route, which is a list of segment
 * indices measured by distance from its start. Layouts that cannot be joined or make no sense are
 * expected to throw from the constructor.
 */
#include "scenes/track/TrackGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using ns::TrackGeometry;
using ns::TrackPiece;
using ns::TrackPose;
using ns::Vec3;

namespace {

// Turns angles in degrees into arc lengths.
constexpr float kPi = 3.14159265f;

// Catches std::invalid_argument alone; an exception of another type reaches the test framework and
// fails the test.
std::string layoutError(const std::vector<TrackPiece>& pieces) {
    try {
        TrackGeometry g(TrackPose{}, pieces);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(TrackGeometry, StraightRunsAlongTheHeadingAndEasesIntoItsGradient) {
    TrackGeometry g(TrackPose{{10.f, 2.f, 0.f}, 90.f}, {TrackPiece::straight(100.f, 0.02f)});
    const auto& s = g.segments().at(0);
    Vec3 end = s.pointAt(100.f);
    // The length of a piece counts horizontally: x grows by the full 100 m although the line
    // climbs. Measured along the slope, the end would fall more than a centimetre short, beyond
    // the tolerance.
    EXPECT_NEAR(end.x, 110.f, 1e-3f);
    // The height works out as 2 + 2 - 0.4 = 3.6 m.
    EXPECT_NEAR(end.z, 0.f, 1e-3f);
    // From level ground the climb eases in over 40 m (half the gradient on average), then holds 2 %.
    EXPECT_NEAR(end.y, 2.f + 0.02f * 100.f - 0.02f * 40.f * 0.5f, 1e-4f);
    EXPECT_NEAR(s.tangentAt(0.f).y, 0.f, 1e-6f);
    Vec3 t = s.tangentAt(70.f);
    EXPECT_NEAR(t.magnitude(), 1.f, 1e-5f);
    // At 70 m the 40 m easing is over. The tangent has unit length, so its y alone is not the
    // gradient; dividing by the horizontal part gives rise over run.
    EXPECT_NEAR(t.y / t.x, 0.02f, 1e-5f);
}

TEST(TrackGeometry, GradientChangesNeverKinkTheLine) {
    TrackGeometry g(TrackPose{}, {TrackPiece::straight(100.f, 0.02f), TrackPiece::straight(30.f, -0.02f),
                                  TrackPiece::straight(100.f)});
    auto r = g.defaultRoute();
    // The slope changes by at most 0.04 over the shortest vertical curve (15 m on the 30 m piece).
    float worst = 0.f;
    // Walking the route rather than single segments takes in the joins, where a kink would sit.
    for (float d = 0.5f; d < g.length(r); d += 0.5f) {
        float a = g.at(r, d - 0.5f).tangent.y, b = g.at(r, d).tangent.y;
        worst = std::max(worst, std::fabs(b - a));
    }
    // The bound is 0.04 / 15 * 0.5, about 0.0013 per half-metre step, plus 0.0001 of slack. A
    // sudden change from 2 % up to 2 % down would show as a step of about 0.04.
    EXPECT_LT(worst, 0.04f / 15.f * 0.5f + 1e-4f);
    EXPECT_NEAR(g.segments()[2].start.position.y, g.segments()[1].end.position.y, 1e-6f);
}

// Radius in metres and the turn in degrees; the angle is positive for both directions, since left
// carries the sign.
struct CurveCase {
    bool left;
    float radius;
    float angle;
};

class TrackCurve : public ::testing::TestWithParam<CurveCase> {};

// Starting at the origin along +Z puts the centre of the circle on the X axis, one radius to the
// side of the turn. For the right-hand case of 150 m and 90 degrees that is (150, 0, 0), with an
// arc of about 235.6 m and an end heading of 90.
TEST_P(TrackCurve, KeepsItsRadiusAndEndsTurnedByItsAngle) {
    const CurveCase c = GetParam();
    TrackGeometry g(TrackPose{}, {TrackPiece::curve(c.radius, c.angle, c.left)});
    const auto& s = g.segments().at(0);
    EXPECT_NEAR(s.length, c.radius * c.angle * kPi / 180.f, 1e-2f);
    const float sigma = c.left ? -1.f : 1.f;
    Vec3 centre{sigma * c.radius, 0.f, 0.f};
    // Steps by a seventh of the arc. Rounding in the sum may drop the last sample, but the end is
    // checked separately below.
    for (float d = 0.f; d <= s.length; d += s.length / 7.f)
        EXPECT_NEAR(Vec3::distance(s.pointAt(d), centre), c.radius, c.radius * 1e-5f) << "at " << d;
    EXPECT_NEAR(s.end.headingDeg, sigma * c.angle, 1e-3f);
    // The end tangent is the end heading: the next piece continues smoothly.
    Vec3 t = s.tangentAt(s.length);
    // Both vectors have unit length, so a dot product within 0.00001 of 1 leaves less than 0.3
    // degrees between them.
    EXPECT_NEAR(Vec3::dot(t, s.end.forward()), 1.f, 1e-5f);
    // Turning right moves toward +X.
    EXPECT_GT(sigma * s.pointAt(s.length * 0.5f).x, 0.f);
}

INSTANTIATE_TEST_SUITE_P(BothWays, TrackCurve,
                         ::testing::Values(CurveCase{true, 150.f, 90.f}, CurveCase{false, 150.f, 90.f},
                                           CurveCase{true, 600.f, 20.f}, CurveCase{false, 45.f, 180.f}));

TEST(TrackGeometry, PiecesJoinEndToStart) {
    TrackGeometry g(TrackPose{}, {TrackPiece::straight(50.f), TrackPiece::curve(200.f, 45.f, true, 0.02f),
                                  TrackPiece::straight(30.f, -0.02f), TrackPiece::curve(300.f, 30.f, false)});
    const auto& segs = g.segments();
    ASSERT_EQ(segs.size(), 4u);
    for (std::size_t i = 1; i < segs.size(); ++i) {
        EXPECT_LT(Vec3::distance(segs[i - 1].end.position, segs[i].start.position), 1e-4f);
        EXPECT_NEAR(segs[i - 1].end.headingDeg, segs[i].start.headingDeg, 1e-4f);
    }
    // The left curve turns by -45 and the right one by +30, which leaves -15; the straights add
    // nothing.
    EXPECT_NEAR(segs[3].end.headingDeg, -15.f, 1e-3f);
}

// The bool passed to route() picks the branch, true for left. The right route is 100 + 120 = 220 m
// in two segments; the left one has three, as its branch holds two pieces.
TEST(TrackGeometry, RouteFollowsTheChosenBranchAndTheDefault) {
    TrackGeometry g(TrackPose{},
                    {TrackPiece::straight(100.f),
                     TrackPiece::junction({TrackPiece::curve(300.f, 20.f, true), TrackPiece::straight(50.f)},
                                          {TrackPiece::straight(120.f)}, /*defaultLeft=*/true)});
    ASSERT_EQ(g.junctions().size(), 1u);
    EXPECT_LT(Vec3::distance(g.junctions()[0].fork.position, {0.f, 0.f, 100.f}), 1e-4f);
    auto left = g.route({true});
    auto right = g.route({false});
    EXPECT_EQ(g.defaultRoute(), left);
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(right.size(), 2u);
    EXPECT_NEAR(g.length(right), 220.f, 1e-3f);
    // 200 m along is 100 m past the fork, still on the left curve, where x is about -16.5; the
    // straight right branch stays at x = 0.
    EXPECT_LT(g.at(left, 200.f).point.x, -5.f);
    EXPECT_NEAR(g.at(right, 200.f).point.x, 0.f, 1e-4f);
    // Entry 0 is the shared straight, so entry 1 is the first piece of the left branch.
    EXPECT_EQ(g.segments()[std::size_t(left[1])].name, "Piece 1L0");
}

TEST(TrackGeometry, OffsetMeasuresSidewaysAndUpFromTheCentreLine) {
    TrackGeometry g(TrackPose{}, {TrackPiece::straight(100.f), TrackPiece::curve(150.f, 90.f, false, 0.02f)});
    auto r = g.defaultRoute();
    // Moves a point on the line by known amounts and expects offset() to give them back, with
    // right and up positive. 20 lies on the straight, 130 and 200 on the climbing curve.
    for (float d : {20.f, 130.f, 200.f}) {
        auto s = g.at(r, d);
        Vec3 p = s.point + s.pose.right() * 0.3f + Vec3::up() * 0.5f;
        auto o = g.offset(r, p);
        EXPECT_NEAR(o.lateral, 0.3f, 1e-3f) << d;
        EXPECT_NEAR(o.vertical, 0.5f, 1e-3f) << d;
        EXPECT_NEAR(o.distance, d, 1e-2f) << d;
    }
}

TEST(TrackGeometry, CentreLineIsSampledWithinTheSpacingAndEndsOnTheEnds) {
    TrackGeometry g(TrackPose{}, {TrackPiece::curve(150.f, 60.f, true, -0.02f)});
    auto pts = g.centreLine(0, 1.f);
    // Asserted first because front() and back() need a point. The arc is about 157.1 m, so keeping
    // within 1 m takes at least 158 steps.
    ASSERT_GE(pts.size(), 2u);
    for (std::size_t i = 1; i < pts.size(); ++i)
        EXPECT_LE(Vec3::distance(pts[i - 1], pts[i]), 1.f);
    EXPECT_LT(Vec3::distance(pts.front(), g.segments()[0].start.position), 1e-5f);
    EXPECT_LT(Vec3::distance(pts.back(), g.segments()[0].end.position), 1e-5f);
}

// One rejected layout; expected is a part of the message, and what labels the case when it fails.
struct BadCase {
    const char* what;
    std::vector<TrackPiece> pieces;
    const char* expected;
};

TEST(TrackGeometry, BadDescriptionsNameThePieceAndTheReason) {
    // Piece numbers in the messages count from 0, and within a branch they start again at 0. In
    // the gap case the first straight ends at z = 10 and the next starts at 10.5, hence 0.5 m; the
    // kink case starts in the right place but with its heading 5 degrees off.
    const std::vector<BadCase> cases = {
        {"zero radius", {TrackPiece::straight(10.f), TrackPiece::curve(0.f, 30.f, true)}, "track piece 1: radius 0"},
        {"negative radius", {TrackPiece::curve(-5.f, 30.f, false)}, "track piece 0: radius -5"},
        {"zero length", {TrackPiece::straight(0.f)}, "track piece 0: length 0"},
        {"no angle", {TrackPiece::curve(100.f, 0.f, false)}, "track piece 0: angle 0"},
        {"no right branch",
         {TrackPiece::straight(5.f), TrackPiece::junction({TrackPiece::straight(5.f)}, {})},
         "track piece 1: junction without a right branch"},
        {"no left branch",
         {TrackPiece::junction({}, {TrackPiece::straight(5.f)})},
         "track piece 0: junction without a left branch"},
        {"inside a branch",
         {TrackPiece::junction({TrackPiece::straight(5.f), TrackPiece::straight(-1.f)}, {TrackPiece::straight(5.f)})},
         "track piece 0, left branch piece 1: length -1"},
        {"gap",
         {TrackPiece::straight(10.f), TrackPiece::straight(10.f).startingAt(TrackPose{{0.f, 0.f, 10.5f}, 0.f})},
         "track piece 1: gap of 0.5 m"},
        {"kink",
         {TrackPiece::straight(10.f), TrackPiece::straight(10.f).startingAt(TrackPose{{0.f, 0.f, 10.f}, 5.f})},
         "track piece 1: starts 5 degrees off"},
        {"after a junction",
         {TrackPiece::junction({TrackPiece::straight(5.f)}, {TrackPiece::straight(5.f)}), TrackPiece::straight(5.f)},
         "track piece 1: follows a junction"},
        {"steep", {TrackPiece::straight(10.f, 0.5f)}, "track piece 0: gradient 0.5"},
        {"empty", {}, "track: no pieces"},
    };
    for (const auto& c : cases) {
        std::string err = layoutError(c.pieces);
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << ": got \"" << err << "\"";
    }
}

// The counterpart of the gap and kink cases: an explicit start equal to the previous end is valid.
TEST(TrackGeometry, ExplicitPosesThatMeetAreAccepted) {
    TrackGeometry g(TrackPose{}, {TrackPiece::straight(10.f),
                                  TrackPiece::curve(100.f, 10.f, true).startingAt(TrackPose{{0.f, 0.f, 10.f}, 0.f})});
    EXPECT_EQ(g.segments().size(), 2u);
}
