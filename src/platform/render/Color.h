// RGBA colour, each channel 0..1; alpha is opacity.
#pragma once

namespace ns {

// Four float channels stored exactly as given, with nothing clamped to 0..1. A default colour is
// opaque white, and one built from three values is opaque. Equality compares the channels exactly,
// without tolerance.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color& o) const = default;

    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    // Differs from black() in its alpha alone.
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }
};

} // namespace ns
