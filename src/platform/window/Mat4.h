// 4 x 4 float matrix, column-major as OpenGL reads it, for the renderer's transforms and projections.
// The game's view space looks along +Z with +Y up and +X right; the projections here map that to GL's
// clip space (which looks along -Z), so no axis is flipped anywhere else.
#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"

#include <cmath>

namespace ns {

struct Mat4 {
    // m[column * 4 + row]
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return {}; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0.f;
                for (int k = 0; k < 4; ++k)
                    s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }

    Vec3 transformPoint(const Vec3& p) const {
        return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
    }

    // Scale, then rotate, then translate.
    static Mat4 trs(const Vec3& t, const Quat& q, const Vec3& s) {
        const Vec3 x = q * Vec3{1.f, 0.f, 0.f}, y = q * Vec3{0.f, 1.f, 0.f}, z = q * Vec3{0.f, 0.f, 1.f};
        Mat4 r;
        r.at(0, 0) = x.x * s.x, r.at(1, 0) = x.y * s.x, r.at(2, 0) = x.z * s.x;
        r.at(0, 1) = y.x * s.y, r.at(1, 1) = y.y * s.y, r.at(2, 1) = y.z * s.y;
        r.at(0, 2) = z.x * s.z, r.at(1, 2) = z.y * s.z, r.at(2, 2) = z.z * s.z;
        r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
        return r;
    }

    // World -> view for a camera at `position` turned by `rotation` (a rigid inverse, scale ignored).
    static Mat4 view(const Vec3& position, const Quat& rotation) {
        const Vec3 x = rotation * Vec3{1.f, 0.f, 0.f}, y = rotation * Vec3{0.f, 1.f, 0.f},
                   z = rotation * Vec3{0.f, 0.f, 1.f};
        Mat4 r;
        r.at(0, 0) = x.x, r.at(0, 1) = x.y, r.at(0, 2) = x.z, r.at(0, 3) = -Vec3::dot(x, position);
        r.at(1, 0) = y.x, r.at(1, 1) = y.y, r.at(1, 2) = y.z, r.at(1, 3) = -Vec3::dot(y, position);
        r.at(2, 0) = z.x, r.at(2, 1) = z.y, r.at(2, 2) = z.z, r.at(2, 3) = -Vec3::dot(z, position);
        return r;
    }

    // View space (+Z forward) -> clip space: depth n maps to -1, f to +1.
    static Mat4 perspective(float fovYDeg, float aspect, float n, float f) {
        const float t = 1.f / std::tan(fovYDeg * 0.5f * kDeg2Rad);
        Mat4 r;
        r.at(0, 0) = t / aspect;
        r.at(1, 1) = t;
        r.at(2, 2) = (f + n) / (f - n);
        r.at(2, 3) = -2.f * f * n / (f - n);
        r.at(3, 2) = 1.f;
        r.at(3, 3) = 0.f;
        return r;
    }

    static Mat4 ortho(float halfHeight, float aspect, float n, float f) {
        Mat4 r;
        r.at(0, 0) = 1.f / (halfHeight * aspect);
        r.at(1, 1) = 1.f / halfHeight;
        r.at(2, 2) = 2.f / (f - n);
        r.at(2, 3) = -(f + n) / (f - n);
        return r;
    }
};

} // namespace ns
