// The game's random numbers: a small seeded generator of our own (PCG32), so that a seed gives the
// same sequence on every machine and compiler, which headless runs rely on.
#pragma once

#include <cstdint>

namespace ns {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

    explicit Random(std::uint64_t seed = kDefaultSeed) { setSeed(seed); }

    // Restarts the sequence; the same seed always gives the same numbers.
    void setSeed(std::uint64_t seed);

    // Integer in [min, maxExclusive): 1..10 gives 1 to 9. If min >= maxExclusive, returns min.
    int range(int min, int maxExclusive);
    // Float between a and b, both included (a may be greater than b). Throws std::invalid_argument for
    // a non-finite bound.
    float range(float a, float b);
    // Float in [0, 1], both included.
    float value();

    // The raw 32-bit output.
    std::uint32_t nextU32();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

} // namespace ns
