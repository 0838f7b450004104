/*
 * Turns shapes into triangles collected in one growing mesh. Each primitive works out its corners,
 * moves them through the pose and hands them to face(), which adds vertices, a flat normal and a
 * fan of indices. The order of the corners decides which way a face looks, so every shape lists
 * them to face outward. append() skips face() and copies another mesh's vertices with its own
 * normals. build() checks the result, gives it away and starts afresh.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <stdexcept>

namespace ns {

namespace {
constexpr float kTau = 6.2831853071795864f;
} // namespace

// Dividing by the scale keeps a normal upright on a stretched surface: with scale (2, 1, 1), the
// normal (1, 1, 0) becomes (0.5, 1, 0) before it is rotated and normalized. An axis flattened to
// about zero contributes 0 instead of a division by zero.
Vec3 MeshPose::applyNormal(const Vec3& n) const {
    auto inv = [](float s) { return std::fabs(s) > 1e-9f ? 1.f / s : 0.f; };
    Vec3 scaled{n.x * inv(scale.x), n.y * inv(scale.y), n.z * inv(scale.z)};
    return (rotation * scaled).normalized();
}

// The inner position goes through the whole outer pose. With no rotation, an outer pose at (1, 0,
// 0) with scale 2 and an inner one at (0, 1, 0) with scale 3 give position (1, 2, 0) and scale 6.
MeshPose MeshPose::operator*(const MeshPose& inner) const {
    return MeshPose(apply(inner.position), rotation * inner.rotation, Vec3::scale(scale, inner.scale));
}

// Expects corners already placed by the pose, at least three, forming a flat convex outline; a fan
// would spill outside a concave one.
void MeshBuilder::face(const Vec3* c, int count, const Color& color) {
    // Fan from the first corner; the normal from the first non-degenerate triangle.
    Vec3 n{};
    // Coinciding corners give a zero cross product, so if c[0] equals c[1] the normal comes from
    // c[0], c[2], c[3] instead.
    for (int i = 1; i + 1 < count && n.sqrMagnitude() < 1e-12f; ++i) n = Vec3::cross(c[i] - c[0], c[i + 1] - c[0]);
    n = n.normalized();
    // Taken before the corners are pushed, so it is the index of this face's first vertex.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (int i = 0; i < count; ++i) {
        mesh_.positions.push_back(c[i]);
        mesh_.normals.push_back(n);
        mesh_.uvs.push_back({0.f, 0.f});
        mesh_.colors.push_back(color);
    }
    // A face of n corners yields n - 2 triangles: four corners give (0, 1, 2) and (0, 2, 3), each
    // offset by base.
    for (int i = 1; i + 1 < count; ++i) {
        mesh_.indices.push_back(base);
        mesh_.indices.push_back(base + static_cast<std::uint32_t>(i));
        mesh_.indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
}

MeshBuilder& MeshBuilder::box(const MeshPose& pose, const Vec3& size, const Color& color) {
    const Vec3 h = size * 0.5f;
    // Takes signs, not distances: for size (2, 4, 6), P(1, -1, 1) is the local point (1, -2, 3).
    // Six faces of four corners add 24 vertices and 36 indices.
    auto P = [&](float x, float y, float z) { return pose.apply({x * h.x, y * h.y, z * h.z}); };
    const Vec3 faces[6][4] = {
        {P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1)},     // +X
        {P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1)}, // -X
        {P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1)},     // +Y
        {P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1)}, // -Y
        {P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1)},     // +Z
        {P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1)}, // -Z
    };
    for (const auto& f : faces) face(f, 4, color);
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(const MeshPose& pose, float radius, float height, const Color& color, int sides) {
    if (sides < 3) throw std::invalid_argument("mesh '" + name_ + "': a cylinder needs at least 3 sides");
    const float h = height * 0.5f;
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < sides; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        const float x = std::cos(a) * radius, z = std::sin(a) * radius;
        top.push_back(pose.apply({x, h, z}));
        bottom.push_back(pose.apply({x, -h, z}));
    }
    for (int i = 0; i < sides; ++i) {
        // Wraps the last side round to corner 0, closing the tube.
        const int j = (i + 1) % sides;
        const Vec3 q[4] = {bottom[i], top[i], top[j], bottom[j]};
        face(q, 4, color);
    }
    // The ring as generated faces -Y, which suits the bottom; the top needs it reversed to face
    // +Y.
    std::vector<Vec3> cap(top.rbegin(), top.rend());
    face(cap.data(), sides, color);
    face(bottom.data(), sides, color);
    return *this;
}

MeshBuilder& MeshBuilder::cone(const MeshPose& pose, float radius, float height, const Color& color, int sides) {
    if (sides < 3) throw std::invalid_argument("mesh '" + name_ + "': a cone needs at least 3 sides");
    const float h = height * 0.5f;
    const Vec3 apex = pose.apply({0.f, h, 0.f});
    std::vector<Vec3> ring;
    for (int i = 0; i < sides; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(sides);
        ring.push_back(pose.apply({std::cos(a) * radius, -h, std::sin(a) * radius}));
    }
    for (int i = 0; i < sides; ++i) {
        // Each side has its own copy of the apex, because the flat normals differ from side to
        // side.
        const Vec3 t[3] = {ring[i], apex, ring[(i + 1) % sides]};
        face(t, 3, color);
    }
    face(ring.data(), sides, color);
    return *this;
}

// The defaults of 6 rings and 10 segments give 20 pole triangles and 40 quads, 220 vertices in
// all.
MeshBuilder& MeshBuilder::sphere(const MeshPose& pose, float radius, const Color& color, int rings, int segments) {
    if (rings < 2 || segments < 3)
        throw std::invalid_argument("mesh '" + name_ + "': a sphere needs at least 2 rings and 3 segments");
    auto point = [&](int r, int s) {
        const float lat = kTau * 0.5f * static_cast<float>(r) / static_cast<float>(rings); // 0 at the top
        const float lon = kTau * static_cast<float>(s) / static_cast<float>(segments);
        return pose.apply({std::sin(lat) * std::cos(lon) * radius, std::cos(lat) * radius,
                           std::sin(lat) * std::sin(lon) * radius});
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // At the top pole a and b coincide, and in the last ring c and d do, so one triangle
            // per segment is enough there.
            if (r == 0) {
                const Vec3 t[3] = {a, c, d};
                face(t, 3, color);
            } else if (r == rings - 1) {
                const Vec3 t[3] = {a, b, d};
                face(t, 3, color);
            } else {
                const Vec3 q[4] = {a, b, c, d};
                face(q, 4, color);
            }
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::quad(const MeshPose& pose, float width, float depth, const Color& color) {
    const float w = width * 0.5f, d = depth * 0.5f;
    const Vec3 q[4] = {pose.apply({-w, 0, -d}), pose.apply({-w, 0, d}), pose.apply({w, 0, d}), pose.apply({w, 0, -d})};
    face(q, 4, color);
    return *this;
}

// The side quads and both caps rely on the outline's direction; a clockwise outline would turn
// every face inward.
MeshBuilder& MeshBuilder::prism(const MeshPose& pose, const std::vector<Vec2>& outline, float depth,
                                const Color& color) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) throw std::invalid_argument("mesh '" + name_ + "': a prism outline needs at least 3 points");
    const float h = depth * 0.5f;
    std::vector<Vec3> front, back;
    for (const Vec2& p : outline) {
        front.push_back(pose.apply({p.x, p.y, h}));
        back.push_back(pose.apply({p.x, p.y, -h}));
    }
    face(front.data(), n, color);
    // Seen from behind, the outline runs the other way, so it is reversed to face -Z.
    std::vector<Vec3> rev(back.rbegin(), back.rend());
    face(rev.data(), n, color);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Vec3 q[4] = {back[i], back[j], front[j], front[i]};
        face(q, 4, color);
    }
    return *this;
}

// The corners are used as they are, in the space of the mesh being built; no pose is applied.
MeshBuilder& MeshBuilder::polygon(const Vec3* corners, int count, const Color& color) {
    if (count < 3) throw std::invalid_argument("mesh '" + name_ + "': a polygon needs at least 3 corners");
    face(corners, count, color);
    return *this;
}

MeshBuilder& MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color) {
    const Vec3 t[3] = {a, b, c};
    face(t, 3, color);
    return *this;
}

MeshBuilder& MeshBuilder::append(const Mesh& mesh, const MeshPose& pose, const Color& tint) {
    // Checked before anything is added: the loop reads normals, uvs and colours by vertex index,
    // and a throw here leaves the builder unchanged.
    mesh.validate();
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        mesh_.positions.push_back(pose.apply(mesh.positions[i]));
        mesh_.normals.push_back(mesh.normals.empty() ? pose.applyNormal(Vec3::up()) : pose.applyNormal(mesh.normals[i]));
        mesh_.uvs.push_back(mesh.uvs.empty() ? Vec2{} : mesh.uvs[i]);
        const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        mesh_.colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    // Shifts the indices past the vertices already present: after one box, index 0 becomes 24.
    for (std::uint32_t i : mesh.indices) mesh_.indices.push_back(base + i);
    return *this;
}

MeshRef MeshBuilder::build() {
    mesh_.name = name_;
    // If this throws, the geometry stays in the builder. An empty builder passes and yields an
    // empty mesh.
    mesh_.validate();
    auto out = std::make_shared<Mesh>(std::move(mesh_));
    // A moved-from mesh has no guaranteed contents, so a fresh one replaces it; name_ stays for
    // the next build.
    mesh_ = Mesh{};
    return out;
}

} // namespace ns
