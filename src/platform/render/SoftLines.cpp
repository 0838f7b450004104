#include "platform/render/SoftLines.h"

#include <cmath>
#include <cstdint>

namespace ns {

void SoftLines::add(Mesh& mesh, const std::vector<Vec3>& points, float halfWidth, const Color& color, float tilt) {
    if (!(halfWidth > 0.f)) return;
    // Long spans are split: where the camera's near plane cuts a span, the strip's width there comes from
    // its two ends, and an end far behind the camera would spread it.
    std::vector<Vec3> line;
    line.reserve(points.size());
    for (const Vec3& p : points) {
        if (!line.empty()) {
            const Vec3 from = line.back();
            const float length = (p - from).magnitude();
            if (length * length <= 1e-8f) continue;
            const int pieces = static_cast<int>(std::ceil(length / kMaxSpan));
            for (int k = 1; k < pieces; ++k)
                line.push_back(from + (p - from) * (static_cast<float>(k) / static_cast<float>(pieces)));
        }
        line.push_back(p);
    }
    if (line.size() < 2) return;
    // A mesh built with vertex arrays left empty gets them filled up to its old vertices first.
    const std::size_t old = mesh.positions.size();
    mesh.normals.resize(old, Vec3::up());
    mesh.uvs.resize(old, Vec2{});
    mesh.colors.resize(old, Color::white());
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The way on at a joint is the mean of the two segments', so the strip bends without a gap.
        const Vec3 in = i > 0 ? (line[i] - line[i - 1]).normalized() : Vec3{};
        const Vec3 out = i + 1 < line.size() ? (line[i + 1] - line[i]).normalized() : Vec3{};
        Vec3 along = in + out;
        if (along.sqrMagnitude() < 1e-8f) along = out.sqrMagnitude() > 0.f ? out : in;
        along = along.normalized();
        for (float side : {-1.f, 1.f}) {
            mesh.positions.push_back(line[i]);
            mesh.normals.push_back(along);
            mesh.uvs.push_back({tilt, side * halfWidth});
            mesh.colors.push_back(color);
        }
    }
    const auto base = static_cast<std::uint32_t>(old);
    for (std::uint32_t k = 0; k + 1 < line.size(); ++k) {
        const std::uint32_t a = base + 2 * k, b = a + 1, c = a + 2, d = a + 3;
        mesh.indices.insert(mesh.indices.end(), {a, c, d, a, d, b});
    }
    mesh.markChanged();
}

} // namespace ns
