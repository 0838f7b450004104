/*
 * Turns a time fraction into an eased fraction, and curves into names and back. evaluate() clamps
 * the time first, then picks a formula; many ease-out and ease-in-out curves are derived from
 * their ease-in function by two templates. The name table is indexed by the enum's values, so both
 * must keep the same order.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ns {

namespace {

constexpr float kPi = 3.14159265358979f;

// 2^(10t) rescaled so it runs from exactly 0 to exactly 1; the usual form 2^(10t - 10) jumps by 0.001 at 0.
float inExpo(float t) {
    return (std::exp2(10.f * t) - 1.f) / 1023.f;
}

float inElastic(float t) {
    // The formula itself gives about -0.0005 at 0, so the end points are returned outright.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float c = 2.f * kPi / 3.f;
    return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * c);
}

float inOutElastic(float t) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float c = 2.f * kPi / 4.5f;
    // The halves meet at t = 0.5: the power is 1 and the sine -1 there, so both give 0.5.
    if (t < 0.5f) return -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f;
    return std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c) / 2.f + 1.f;
}

// Three swings of a sine, damped by (1 - t)^3 so it dies out and rests at 0; divided by its first peak
// (0.78178 at t = 0.0743) so the first kick reaches the full amount.
float punch(float t) {
    const float u = 1.f - t;
    return std::sin(6.f * kPi * t) * u * u * u / 0.7817796f;
}

// Mirrors an ease-in curve into ease-out and ease-in-out.
template <float (*In)(float)> float outOf(float t) {
    // Runs the curve backwards and upside down: for inQuad, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.f - In(1.f - t);
}
template <float (*In)(float)> float inOutOf(float t) {
    // Each half is the curve at double speed and half height: for inQuad, 0.25 gives 0.125 and
    // 0.75 gives 0.875.
    return t < 0.5f ? In(2.f * t) / 2.f : 1.f - In(2.f - 2.f * t) / 2.f;
}

float inQuad(float t) {
    return t * t;
}
float inQuart(float t) {
    return t * t * t * t;
}
float inSine(float t) {
    return 1.f - std::cos(t * kPi / 2.f);
}

// In the order of Ease. A forgotten entry at the end would still compile and leave an empty name.
constexpr std::array<std::string_view, Easing::kCount> kNames = {
    "Linear",    "InQuad", "OutQuad", "InOutQuad", "InQuart",   "OutQuart",   "InOutQuart",   "InSine", "OutSine",
    "InOutSine", "InExpo", "OutExpo", "InOutExpo", "InElastic", "OutElastic", "InOutElastic", "Punch"};

} // namespace

float Easing::evaluate(Ease ease, float t) {
    if (!(t > 0.f)) t = 0.f; // also catches NaN
    if (t > 1.f) t = 1.f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return inQuad(t);
    case Ease::OutQuad:
        return outOf<inQuad>(t);
    case Ease::InOutQuad:
        return inOutOf<inQuad>(t);
    case Ease::InQuart:
        return inQuart(t);
    case Ease::OutQuart:
        return outOf<inQuart>(t);
    case Ease::InOutQuart:
        return inOutOf<inQuart>(t);
    case Ease::InSine:
        // kPi is rounded, so the cosine may miss 0 at the end; returning 1 keeps the end exact.
        return t >= 1.f ? 1.f : inSine(t);
    case Ease::OutSine:
        return t >= 1.f ? 1.f : std::sin(t * kPi / 2.f);
    case Ease::InOutSine:
        return t >= 1.f ? 1.f : (1.f - std::cos(kPi * t)) / 2.f;
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return outOf<inExpo>(t);
    case Ease::InOutExpo:
        return inOutOf<inExpo>(t);
    case Ease::InElastic:
        return inElastic(t);
    case Ease::OutElastic:
        return outOf<inElastic>(t);
    case Ease::InOutElastic:
        return inOutElastic(t);
    case Ease::Punch:
        return t >= 1.f ? 0.f : punch(t);
    }
    return t;
}

std::string_view Easing::name(Ease ease) {
    // A negative value wraps to a huge index, so the one bound check below covers both sides.
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<Ease> Easing::fromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return at(i);
    return std::nullopt;
}

} // namespace ns
