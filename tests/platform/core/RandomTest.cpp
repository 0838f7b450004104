/*
 * Fixes the contract of Random: integer ranges leave out the maximum, float ranges stay within
 * both bounds, and a seed determines the whole sequence. All seeds are constants, so even the
 * statistical checks repeat exactly from run to run.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

namespace ns {
namespace {

TEST(Random, IntegerRangeIncludesMinimumAndExcludesMaximum) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{1, 10}, {0, 2}, {-3, 3}, {5, 6}, {0, 6}};
    for (const auto& c : cases) {
        Random r(42);
        std::map<int, int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = r.range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            ++seen[v];
        }
        // Every allowed value comes out, in roughly equal shares.
        ASSERT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
        // For {1, 10} there are 9 possible values, so each should come up about 2222 times, give
        // or take 222.
        const double expected = 20000.0 / (c.max - c.min);
        for (const auto& [v, n] : seen)
            EXPECT_NEAR(n, expected, expected * 0.1) << "value " << v;
    }
}

// No value satisfies min <= v < max here, so the minimum is returned instead of an error, even for
// the reversed 9 and 2.
TEST(Random, EmptyOrReversedIntegerRangeReturnsMinimum) {
    Random r(7);
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(9, 2), 9);
    EXPECT_EQ(r.range(INT_MIN, INT_MIN), INT_MIN);
}

// The width INT_MAX - INT_MIN is 2^32 - 1 and does not fit in an int. Seeing both signs shows that
// the range was not cut down to one half.
TEST(Random, FullIntRangeDoesNotOverflow) {
    Random r(3);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, FloatRangeStaysWithinBothBoundsEitherWayRound) {
    Random r(11);
    // Each starts at the opposite end, so the draws pull them apart to the smallest and largest
    // value seen.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float f = r.range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        // Reversed float bounds cover the same interval, unlike reversed integer bounds, which
        // give the minimum argument back.
        const float g = r.range(4.0f, -2.5f);
        ASSERT_GE(g, -2.5f);
        ASSERT_LE(g, 4.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_FLOAT_EQ(r.range(3.0f, 3.0f), 3.0f);
    EXPECT_THROW(r.range(0.0f, std::numeric_limits<float>::infinity()), std::invalid_argument);
}

TEST(Random, SameSeedSameSequenceAndKnownValues) {
    Random a(2024), b(2024), c(2025);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 64; ++i) {
        sa.push_back(a.nextU32());
        sb.push_back(b.nextU32());
        sc.push_back(c.nextU32());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Seeding again restarts the sequence from its first value, whatever was drawn before.
    a.setSeed(2024);
    EXPECT_EQ(a.nextU32(), sa[0]);
    // Pinned outputs: a change of algorithm would silently change every seeded headless run.
    Random pinned(1);
    EXPECT_EQ(pinned.nextU32(), 1380566492u);
    EXPECT_EQ(pinned.nextU32(), 26580016u);
    EXPECT_EQ(pinned.nextU32(), 3885459305u);
}

} // namespace
} // namespace ns
