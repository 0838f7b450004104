#include "platform/core/Random.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ns {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;

// Spreads a user seed (often 0, 1, 2...) over the whole state space.
std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
} // namespace

void Random::setSeed(std::uint64_t seed) {
    std::uint64_t s = seed;
    const std::uint64_t initState = splitMix64(s);
    inc_ = (splitMix64(s) << 1u) | 1u;
    state_ = 0;
    nextU32();
    state_ += initState;
    nextU32();
}

std::uint32_t Random::nextU32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int Random::range(int min, int maxExclusive) {
    if (min >= maxExclusive) return min;
    // The span fits 32 bits even for INT_MIN..INT_MAX; rejecting the short last block keeps every
    // value equally likely.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
    std::uint32_t r = nextU32();
    while (r < threshold)
        r = nextU32();
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::value() {
    // 24 bits: every result is an exact float and both 0 and 1 can come out.
    return static_cast<float>(nextU32() >> 8u) / 16777215.0f;
}

float Random::range(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b))
        throw std::invalid_argument("Random::range: bounds must be finite, got " + std::to_string(a) + " and " +
                                    std::to_string(b));
    const float t = value();
    if (t >= 1.0f) return b;
    return a + (b - a) * t;
}

} // namespace ns
