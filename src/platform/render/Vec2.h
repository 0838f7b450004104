// Two-component float vector for screen and UI work: pixels, viewport units, anchors, pivots.
#pragma once

#include <cmath>

namespace ns {

struct Vec2 {
    float x = 0.f, y = 0.f;

    constexpr Vec2() = default;
    // Not explicit, so the functions below can return a plain braced pair.
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0.f, 0.f}; }
    static constexpr Vec2 one() { return {1.f, 1.f}; }
    static constexpr Vec2 half() { return {0.5f, 0.5f}; }

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // There is no check for zero: dividing by it gives infinities or NaN, so the caller must rule
    // it out.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison of both floats, without tolerance; a NaN component makes a vector unequal
    // even to itself.
    constexpr bool operator==(const Vec2& o) const = default;

    // Component-wise product (sizes times fractions).
    static constexpr Vec2 scale(const Vec2& a, const Vec2& b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from (0, 0) to (10, 20), 0.5 gives (5, 10) and 1.5 runs on to (15, 30).
    static constexpr Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

} // namespace ns
