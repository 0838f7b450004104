/*
 * Checks a rail built from a list of points: which lists are refused, how closely the smoothed
 * curve keeps to a true arc, and how a position maps back to a distance along the rail. Each test
 * builds its own Engine, so no state carries over. The curve tests sample the rail with at() and
 * compare against plain geometry or closest().
 */
#include "TrackBuilder.h"

#include <gtest/gtest.h>

#include <numbers>

namespace ns::test {

TEST(RailShape, RejectsTooFewOrBadlySpacedPointsNamingTheIndex) {
    Engine engine;
    GameObject& o = engine.createObject("Curve7");
    auto& r = o.addComponent<Rail>();
    EXPECT_THROW(r.setPoints({{0, 0, 0}}), std::invalid_argument);
    try {
        // Points count from zero, so the gap from 1 to 2.5 is charged to point 2, the index the
        // message must carry.
        r.setPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 2.5f}});
        FAIL() << "a 1.5 m gap was accepted";
    } catch (const std::invalid_argument& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("\"Curve7\""), std::string::npos) << what;
        EXPECT_NE(what.find("point 2"), std::string::npos) << what;
    }
    EXPECT_THROW(r.setPoints({{0, 0, 0}, {0, 0, 0}}), std::invalid_argument);
    r.setPoints(straightPoints({0, 0, 0}, {0, 0, 1}, 10.f));
    EXPECT_NEAR(r.length(), 10.f, 1e-4f);
}

TEST(RailShape, SmoothedCurveFollowsTheArcBetweenPointsAndItsTangentTurnsSmoothly) {
    Engine engine;
    const float radius = 40.f;
    GameObject& o = makeRail(engine, "Arc", arcPoints({0, 0, 0}, 0.f, radius, std::numbers::pi_v<float> / 2, true));
    const Rail& r = *o.getComponent<Rail>();
    const Vec3 centre{radius, 0, 0};
    float worstGap = 0.f, worstTurn = 0.f;
    Vec3 lastTangent = r.at(0.f).tangent;
    for (float d = 0.f; d <= r.length(); d += 0.05f) {
        const Rail::Sample s = r.at(d);
        worstGap = std::max(worstGap, std::fabs(Vec3::distance(s.point, centre) - radius));
        worstTurn = std::max(worstTurn, Vec3::distance(s.tangent, lastTangent));
        lastTangent = s.tangent;
    }
    // The chord would sag 2 mm at 0.8 m spacing; the smoothed curve stays well inside that.
    EXPECT_LT(worstGap, 5e-4f);
    // 5 cm along a 40 m radius turns the tangent by 1.25 mrad; no joint may jump more than twice that.
    EXPECT_LT(worstTurn, 2.5e-3f);
}

TEST(RailShape, ClosestPointFromASearchHintMatchesTheFullSearch) {
    Engine engine;
    GameObject& o = makeRail(engine, "S", arcPoints({0, 0, 0}, 0.f, 30.f, 2.f, false));
    const Rail& r = *o.getComponent<Rail>();
    for (float d : {0.f, 3.3f, 17.f, 42.5f, r.length()}) {
        const Rail::Sample on = r.at(d);
        // Both offsets are perpendicular to the tangent of this level curve, so the nearest rail
        // point stays at distance d.
        const Vec3 off = on.point + Vec3::cross(Vec3::up(), on.tangent) * 0.3f + Vec3{0, 0.7f, 0};
        int seg = -1;
        const Rail::Sample full = r.closest(off, -1, &seg);
        // The hint starts up to six segments early; the clamp at 0 matters because -1 asks for the
        // full search.
        const Rail::Sample local = r.closest(off, std::max(0, seg - 6));
        EXPECT_NEAR(full.distance, d, 0.01f);
        EXPECT_NEAR(local.distance, full.distance, 1e-4f);
    }
}

} // namespace ns::test
