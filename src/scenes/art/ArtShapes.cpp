#include "scenes/art/ArtShapes.h"

#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace ns {

namespace {

// Counter-clockwise, as MeshBuilder::prism wants it.
std::vector<Vec2> ccw(std::vector<Vec2> pts) {
    float area = 0.f;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2& a = pts[i];
        const Vec2& c = pts[(i + 1) % pts.size()];
        area += a.x * c.y - c.x * a.y;
    }
    if (area < 0.f) std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<Vec2> clipAt(const std::vector<Vec2>& in, float limit, bool keepBelow) {
    std::vector<Vec2> out;
    auto inside = [&](const Vec2& p) { return keepBelow ? p.x <= limit : p.x >= limit; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec2& a = in[i];
        const Vec2& c = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(c)) {
            const float t = (limit - a.x) / (c.x - a.x);
            out.push_back({limit, a.y + (c.y - a.y) * t});
        }
    }
    return out;
}

} // namespace

void ArtShapes::side(MeshBuilder& b, std::vector<Vec2> zy, float x, float width, const Color& color) {
    // The prism's outline x runs along -Z after a quarter turn about Y; its extrusion along +X.
    for (Vec2& p : zy)
        p.x = -p.x;
    b.prism(MeshPose({x, 0.f, 0.f}, Quat::euler(0.f, 90.f, 0.f)), ccw(std::move(zy)), width, color);
}

void ArtShapes::plan(MeshBuilder& b, std::vector<Vec2> xz, float y0, float y1, const Color& color) {
    // A quarter turn about X takes the outline's y to +Z and the extrusion to -Y.
    b.prism(MeshPose({0.f, (y0 + y1) * 0.5f, 0.f}, Quat::euler(90.f, 0.f, 0.f)), ccw(std::move(xz)), y1 - y0, color);
}

std::vector<Vec2> ArtShapes::clip(const std::vector<Vec2>& outline, float lo, float hi) {
    return clipAt(clipAt(outline, lo, false), hi, true);
}

void ArtShapes::beam(MeshBuilder& b, const Vec3& a, const Vec3& c, float width, float thickness, const Color& color) {
    const Vec3 d = c - a;
    const float len = d.magnitude();
    if (len < 1e-5f) return;
    b.box(MeshPose((a + c) * 0.5f,
                   Quat::lookRotation(d, std::fabs(d.normalized().y) > 0.99f ? Vec3::forward() : Vec3::up())),
          {width, thickness, len}, color);
}

} // namespace ns
