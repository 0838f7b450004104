/*
 * Checks the easing functions, first by running the same set of properties over a table of curves,
 * then by pinning values of a few particular ones. Each table row states what is expected of its
 * curve: its shape, whether it ever goes back and whether it leaves the range 0 to 1. A separate
 * test compares the table with the library's own list of curves, so a new curve without a row
 * fails.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ns {
namespace {

// Swing is the odd one out: it returns to 0 at the end, while the other shapes finish at 1.
enum class Shape { Diagonal, In, Out, InOut, Swing };

struct Curve {
    Ease ease;
    Shape shape;
    bool monotonic;  // never goes back
    bool overshoots; // leaves [0, 1] somewhere between the ends
};

const Curve kCurves[] = {
    {Ease::Linear, Shape::Diagonal, true, false},  {Ease::InQuad, Shape::In, true, false},
    {Ease::OutQuad, Shape::Out, true, false},      {Ease::InOutQuad, Shape::InOut, true, false},
    {Ease::InQuart, Shape::In, true, false},       {Ease::OutQuart, Shape::Out, true, false},
    {Ease::InOutQuart, Shape::InOut, true, false}, {Ease::InSine, Shape::In, true, false},
    {Ease::OutSine, Shape::Out, true, false},      {Ease::InOutSine, Shape::InOut, true, false},
    {Ease::InExpo, Shape::In, true, false},        {Ease::OutExpo, Shape::Out, true, false},
    {Ease::InOutExpo, Shape::InOut, true, false},  {Ease::InElastic, Shape::In, false, true},
    {Ease::OutElastic, Shape::Out, false, true},   {Ease::InOutElastic, Shape::InOut, false, true},
    {Ease::Punch, Shape::Swing, false, true},
};

class EasingCurve : public ::testing::TestWithParam<Curve> {};

// Comparison is exact, since a tween's last value must be its target. A bare 1 - 2^(-10t), for
// instance, would stop at 0.99902.
TEST_P(EasingCurve, EndPointsAreExact) {
    const Curve c = GetParam();
    EXPECT_EQ(Easing::evaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(Easing::evaluate(c.ease, 1.f), c.shape == Shape::Swing ? 0.f : 1.f);
    // Out of range fractions are held at the ends.
    EXPECT_EQ(Easing::evaluate(c.ease, -0.5f), 0.f);
    EXPECT_EQ(Easing::evaluate(c.ease, 7.f), Easing::evaluate(c.ease, 1.f));
}

// The curve is sampled at 1000 steps and both findings are compared with the table, so a row that
// wrongly claims an overshoot fails too. The small margins keep rounding from counting as a step
// back or as leaving the range.
TEST_P(EasingCurve, MonotonicOrOvershootingAsItsKindIs) {
    const Curve c = GetParam();
    bool wentBack = false, leftRange = false;
    float prev = Easing::evaluate(c.ease, 0.f);
    for (int i = 1; i <= 1000; ++i) {
        const float v = Easing::evaluate(c.ease, static_cast<float>(i) / 1000.f);
        ASSERT_TRUE(std::isfinite(v)) << Easing::name(c.ease) << " at " << i;
        if (v < prev - 1e-6f) wentBack = true;
        if (v < -1e-4f || v > 1.f + 1e-4f) leftRange = true;
        prev = v;
    }
    EXPECT_EQ(!wentBack, c.monotonic) << Easing::name(c.ease);
    EXPECT_EQ(leftRange, c.overshoots) << Easing::name(c.ease);
}

TEST_P(EasingCurve, BendsTheWayItsNameSays) {
    const Curve c = GetParam();
    const float quarter = Easing::evaluate(c.ease, 0.25f);
    const float threeQuarters = Easing::evaluate(c.ease, 0.75f);
    switch (c.shape) {
    case Shape::Diagonal:
        EXPECT_FLOAT_EQ(quarter, 0.25f);
        EXPECT_FLOAT_EQ(threeQuarters, 0.75f);
        break;
    case Shape::In: // slow start: behind the diagonal
        // An elastic curve swings about, so its value at a quarter or three quarters says nothing
        // about which side of the diagonal it belongs to.
        if (c.overshoots) break;
        EXPECT_LT(quarter, 0.25f);
        EXPECT_LT(threeQuarters, 0.75f);
        break;
    case Shape::Out: // fast start: ahead of the diagonal
        if (c.overshoots) break;
        EXPECT_GT(quarter, 0.25f);
        EXPECT_GT(threeQuarters, 0.75f);
        break;
    case Shape::InOut: // half way at half time, symmetric about the middle
        EXPECT_NEAR(Easing::evaluate(c.ease, 0.5f), 0.5f, 1e-6f);
        // Symmetry means f(t) + f(1 - t) = 1. For a quadratic, f(0.1) = 0.02 and f(0.9) = 0.98.
        for (float t : {0.1f, 0.2f, 0.3f, 0.4f})
            EXPECT_NEAR(Easing::evaluate(c.ease, t) + Easing::evaluate(c.ease, 1.f - t), 1.f, 1e-5f)
                << Easing::name(c.ease) << " at " << t;
        break;
    case Shape::Swing:
        break;
    }
}

TEST_P(EasingCurve, NameRoundTrips) {
    const Ease e = GetParam().ease;
    EXPECT_EQ(Easing::fromName(Easing::name(e)), e);
}

// Test names are taken from the curve names, so those must be unique and limited to characters
// that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(AllCurves, EasingCurve, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(Easing::name(info.param.ease)); });

TEST(Easing, TableCoversEveryCurve) {
    for (int i = 0; i < Easing::kCount; ++i)
        EXPECT_TRUE(std::any_of(std::begin(kCurves), std::end(kCurves), [i](const Curve& c) {
            return c.ease == Easing::at(i);
        })) << Easing::name(Easing::at(i));
}

TEST(Easing, OutExpoCoversMostOfTheWayEarly) {
    // The default curve: a tween is nearly there after half its time.
    EXPECT_GT(Easing::evaluate(Ease::OutExpo, 0.5f), 0.96f);
    // Both figures agree with 1 - 2^(-10t), which gives 0.96875 at 0.5 and 0.5 at 0.1.
    EXPECT_NEAR(Easing::evaluate(Ease::OutExpo, 0.1f), 0.5f, 0.01f);
}

// The peak must pass the target by more than a fifth, yet at 0.9 the curve must be within 0.01 of
// it.
TEST(Easing, OutElasticOvershootsThenSettles) {
    float maxV = 0.f;
    for (int i = 0; i <= 1000; ++i)
        maxV = std::max(maxV, Easing::evaluate(Ease::OutElastic, i / 1000.f));
    EXPECT_GT(maxV, 1.2f);
    EXPECT_NEAR(Easing::evaluate(Ease::OutElastic, 0.9f), 1.f, 0.01f);
}

// Sizes are compared without sign to find the strongest swing and when it comes. The two signed
// samples further down then fix which way the first swings go.
TEST(Easing, PunchKicksToFullAmountThenDiesOut) {
    float peak = 0.f, lateMax = 0.f;
    float peakAt = 0.f;
    for (int i = 0; i <= 10000; ++i) {
        const float t = i / 10000.f;
        const float v = Easing::evaluate(Ease::Punch, t);
        if (std::fabs(v) > peak) {
            peak = std::fabs(v);
            peakAt = t;
        }
        if (t > 0.6f) lateMax = std::max(lateMax, std::fabs(v));
    }
    EXPECT_NEAR(peak, 1.f, 1e-3f);
    EXPECT_LT(peakAt, 0.15f);
    EXPECT_GT(Easing::evaluate(Ease::Punch, 0.0743f), 0.99f); // the kick goes the way of the amount
    EXPECT_LT(Easing::evaluate(Ease::Punch, 0.24f), -0.3f);   // then swings back past the start
    EXPECT_LT(lateMax, 0.1f);
}

// Comparisons with NaN are false, so a range check built on them could let it through to the
// result.
TEST(Easing, NanFractionIsTheStart) {
    EXPECT_EQ(Easing::evaluate(Ease::OutExpo, std::nanf("")), 0.f);
}

TEST(Easing, UnknownNameIsRejected) {
    EXPECT_FALSE(Easing::fromName("easeOutBounce").has_value());
}

} // namespace
} // namespace ns
