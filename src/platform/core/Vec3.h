// Three-component float vector in the game's axes: X right, Y up, Z forward, metres.
#pragma once

#include <cmath>

namespace ns {

// Holds three floats and the plain arithmetic on them. The binary operators return new values,
// while the compound ones change the vector in place. normalized and moveTowards guard against
// tiny lengths before dividing, but operator/ does not check its divisor. == compares exactly, so
// results that carry rounding are better compared with approx.
struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vec3 one() { return {1.f, 1.f, 1.f}; }
    static constexpr Vec3 up() { return {0.f, 1.f, 0.f}; }
    static constexpr Vec3 down() { return {0.f, -1.f, 0.f}; }
    static constexpr Vec3 right() { return {1.f, 0.f, 0.f}; }
    static constexpr Vec3 left() { return {-1.f, 0.f, 0.f}; }
    static constexpr Vec3 forward() { return {0.f, 0.f, 1.f}; }
    static constexpr Vec3 back() { return {0.f, 0.f, -1.f}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3& o) const = default;

    // An index other than 0 or 1 reaches z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 normalized() const {
        float m = magnitude();
        // Too short to give a dependable direction: zero comes back, so callers cannot count on
        // unit length.
        return m > 1e-6f ? *this / m : zero();
    }

    static constexpr float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
        // The order sets the sign: right x up is forward, up x right is back.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vec3 scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(const Vec3& a, const Vec3& b) { return (a - b).magnitude(); }
    // t is not clamped: 0 gives a, 1 gives b, and 2 lands beyond b.
    static constexpr Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Vec3 moveTowards(const Vec3& cur, const Vec3& target, float maxDelta) {
        Vec3 d = target - cur;
        float m = d.magnitude();
        // Within reach it returns target itself, so repeated steps land exactly: from 0 to 10 by 3
        // goes 3, 6, 9, 10. The second test keeps d / m away from a zero length.
        if (m <= maxDelta || m < 1e-9f) return target;
        return cur + d / m * maxDelta;
    }
};

inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

// Compares each axis on its own, so the distance between the points may slightly exceed eps.
inline bool approx(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

} // namespace ns
