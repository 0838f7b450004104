#include "platform/render/SkyCover.h"

#include <algorithm>
#include <cmath>

namespace ns {

SkyCover::Rows SkyCover::visibleRows(const RenderSettings::Ground& ground, const View& v, int rows) {
    const Rows all{0, std::max(rows, 0), true};
    if (!ground.present || rows <= 0 || v.tanX <= 0.f || v.tanY <= 0.f || v.farPlane <= 0.f) return all;
    const float h = v.position.y - ground.height;
    if (!(h > 0.f)) return all;
    // A pixel's view ray at unit depth along the view is forward + right * x * tanX + up * y * tanY (x, y
    // from -1 to 1); at the far plane it has gone at most this far sideways.
    const float reach = v.farPlane * std::sqrt(1.f + v.tanX * v.tanX + v.tanY * v.tanY);
    if (v.position.x - reach < ground.minX || v.position.x + reach > ground.maxX ||
        v.position.z - reach < ground.minZ || v.position.z + reach > ground.maxZ)
        return all;
    // The ray meets the ground before the far plane where its y is at most -h / far. Its y is linear across
    // the screen, so a row's highest is at one of its corners, and the rows that need sky run unbroken.
    // A pixel moves the ray's y by at most 2 tanY / height (sideways as much: tanX / width is tanY / height).
    const float margin = 3.f * 2.f * v.tanY / float(std::max(v.heightPx, 1));
    const float limit = -h / v.farPlane - margin;
    const float side = v.forward.y + std::fabs(v.right.y) * v.tanX;
    int first = -1, last = -1;
    for (int r = 0; r < rows; ++r) {
        const float y0 = -1.f + 2.f * float(r) / float(rows), y1 = -1.f + 2.f * float(r + 1) / float(rows);
        const float highest = side + std::max(v.up.y * v.tanY * y0, v.up.y * v.tanY * y1);
        if (highest > limit) {
            if (first < 0) first = r;
            last = r;
        }
    }
    if (first < 0) return {0, 0, false};
    return {first, last - first + 1, false};
}

} // namespace ns
