// Rotation quaternion. Euler angles are degrees applied about z, then x, then y.
#pragma once

#include "platform/core/Vec3.h"

#include <algorithm>
#include <cmath>

namespace ns {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

struct Quat {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }

    // a * b applies b first and then a, so (a * b) * v equals a * (b * v).
    constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Holds for unit quaternions only; nothing is normalized here.
    constexpr Vec3 operator*(const Vec3& v) const {
        // v' = v + 2w(u x v) + 2 u x (u x v)
        Vec3 u{x, y, z};
        Vec3 t = Vec3::cross(u, v) * 2.f;
        return v + t * w + Vec3::cross(u, t);
    }
    // Exact compare of the components, so q and -q differ although they are the same rotation;
    // angle() treats them as equal.
    constexpr bool operator==(const Quat& o) const = default;

    constexpr Quat conjugate() const { return {-x, -y, -z, w}; }
    // Divides the conjugate by the squared length, so it also inverts non-unit quaternions; all
    // zeros gives identity.
    Quat inverse() const {
        float n = x * x + y * y + z * z + w * w;
        return n > 0.f ? Quat{-x / n, -y / n, -z / n, w / n} : identity();
    }
    Quat normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        return n > 1e-9f ? Quat{x / n, y / n, z / n, w / n} : identity();
    }
    static constexpr float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    static Quat angleAxis(float degrees, const Vec3& axis) {
        Vec3 a = axis.normalized();
        // A quaternion stores half the angle: 90 degrees about y gives h = 45 degrees, so y and w
        // are both about 0.707.
        float h = degrees * kDeg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }

    static Quat euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first. eulerAngles() is solved for this same order, so the two
        // must change together.
        return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
    }
    static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }

    // Angles in [0, 360), the inverse of euler().
    Vec3 eulerAngles() const {
        Quat q = normalized();
        // This is the sine of the x angle.
        float sx = 2.f * (q.w * q.x - q.y * q.z);
        float ex, ey, ez;
        // Within about 0.26 degrees of x = 90 or -90, y and z turn about the same axis and can't
        // be told apart, so z is set to 0 and y takes the whole turn: euler(90, 30, 10) reads back
        // as about (90, 20, 0). The branch also keeps a sine rounded past 1 away from asin, which
        // would give NaN.
        if (std::fabs(sx) >= 0.99999f) {
            ex = std::copysign(90.f, sx);
            ey = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
            ez = 0.f;
        } else {
            ex = std::asin(sx) * kRad2Deg;
            ey = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
            ez = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
        }
        return {wrap360(ex), wrap360(ey), wrap360(ez)};
    }

    // Rotation whose forward (+Z) is `forward` and whose up is as near `up` as it can be.
    static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up()) {
        Vec3 f = forward.normalized();
        if (f.sqrMagnitude() < 1e-12f) return identity();
        Vec3 r = Vec3::cross(up, f);
        // The cross product vanishes when up is parallel to forward, so another axis stands in:
        // looking straight up with the default up has f.y = 1 and uses right.
        if (r.sqrMagnitude() < 1e-12f) r = Vec3::cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f);
        r = r.normalized();
        // f and r are perpendicular unit vectors, so u needs no normalizing.
        Vec3 u = Vec3::cross(f, r);
        return fromBasis(r, u, f);
    }

    // Columns of the rotation matrix: where +X, +Y and +Z go.
    static Quat fromBasis(const Vec3& r, const Vec3& u, const Vec3& f) {
        float m00 = r.x, m01 = u.x, m02 = f.x;
        float m10 = r.y, m11 = u.y, m12 = f.y;
        float m20 = r.z, m21 = u.z, m22 = f.z;
        float tr = m00 + m11 + m22;
        Quat q;
        // Each branch solves first for a component that is large enough to divide by. A half turn
        // about y has trace -1 and w = 0, so the first branch would divide by zero; the m11 branch
        // gets s = 4 and y = 1.
        if (tr > 0.f) {
            float s = std::sqrt(tr + 1.f) * 2.f;
            q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
        } else if (m00 > m11 && m00 > m22) {
            float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
            q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
        } else if (m11 > m22) {
            float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
            q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
        } else {
            float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
            q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
        }
        return q.normalized();
    }

    static Quat slerp(Quat a, Quat b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return slerpUnclamped(a, b, t);
    }
    // Expects unit quaternions; t outside 0 to 1 continues along the same arc.
    static Quat slerpUnclamped(Quat a, Quat b, float t) {
        float d = dot(a, b);
        // b and -b are the same rotation; flipping the sign takes the shorter way round.
        if (d < 0.f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Nearly equal rotations make sin(th) close to 0, so a normalized straight blend replaces
        // the division below.
        if (d > 0.9995f) {
            return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
                .normalized();
        }
        float th = std::acos(std::clamp(d, -1.f, 1.f));
        float s = std::sin(th);
        float wa = std::sin((1.f - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }

    // Angle in degrees between two rotations.
    static float angle(const Quat& a, const Quat& b) {
        // The dot is the cosine of half the angle between them. fabs makes q and -q count as
        // equal, and min stops rounding above 1 from making acos return NaN.
        float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.f);
        return 2.f * std::acos(d) * kRad2Deg;
    }

    static float wrap360(float deg) {
        float r = std::fmod(deg, 360.f);
        // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
        if (r < 0.f) r += 360.f;
        // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in float, which must
        // become 0 to stay below 360.
        if (r >= 360.f) r -= 360.f;
        return r;
    }
};

} // namespace ns
