// Builds low-poly meshes in code: boxes, cylinders, cones, spheres, quads and prisms, each placed by a local
// pose and coloured per vertex, all merged into one mesh so a whole model is one draw. Faces are flat-shaded
// (every face has its own vertices and normal), which is the look of the game's art.
#pragma once

#include "platform/core/Quat.h"
#include "platform/core/Vec3.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

#include <string>
#include <vector>

namespace ns {

// Where a primitive sits inside the mesh being built: scale, then rotate, then move.
struct MeshPose {
    Vec3 position{};
    Quat rotation = Quat::identity();
    Vec3 scale = Vec3::one();

    MeshPose() = default;
    MeshPose(const Vec3& p, const Quat& r = Quat::identity(), const Vec3& s = Vec3::one())
        : position(p), rotation(r), scale(s) {}
    Vec3 apply(const Vec3& v) const { return position + rotation * Vec3::scale(v, scale); }
    // Normals transform by the inverse scale, then rotate.
    Vec3 applyNormal(const Vec3& n) const;
    // This pose applied after `inner` (inner first). Exact when this pose's scale is uniform; otherwise the
    // scales multiply per axis, which is what nested parts of a model mean in practice.
    MeshPose operator*(const MeshPose& inner) const;
};

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = {}) : name_(std::move(name)) {}

    // Primitives centred at the pose's position unless said otherwise. Sizes are full extents in metres.
    MeshBuilder& box(const MeshPose& pose, const Vec3& size, const Color& color);
    // Along local +Y, base at y = -height/2, top at +height/2. `sides` >= 3.
    MeshBuilder& cylinder(const MeshPose& pose, float radius, float height, const Color& color, int sides = 12);
    // Apex at +height/2 on local +Y.
    MeshBuilder& cone(const MeshPose& pose, float radius, float height, const Color& color, int sides = 12);
    // A low-poly sphere (latitude/longitude rings); `rings` >= 2, `segments` >= 3.
    MeshBuilder& sphere(const MeshPose& pose, float radius, const Color& color, int rings = 6, int segments = 10);
    // A flat rectangle in local XZ facing +Y (so a ground patch by default).
    MeshBuilder& quad(const MeshPose& pose, float width, float depth, const Color& color);
    // A closed polygon in local XY (counter-clockwise seen from +Z, convex), extruded `depth` along Z,
    // centred on z = 0: roofs, wedges, fronts of locomotives.
    MeshBuilder& prism(const MeshPose& pose, const std::vector<Vec2>& outline, float depth, const Color& color);
    // A flat convex polygon through `count` >= 3 corners, front face counter-clockwise: a quad of a strip in
    // four vertices where two triangles would take six.
    MeshBuilder& polygon(const Vec3* corners, int count, const Color& color);
    // One triangle, front face counter-clockwise.
    MeshBuilder& triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& color);
    // Another mesh, placed by pose; its colours kept (white where it has none) and multiplied by `tint`.
    MeshBuilder& append(const Mesh& mesh, const MeshPose& pose = {}, const Color& tint = Color::white());

    std::size_t vertexCount() const { return mesh_.positions.size(); }
    bool empty() const { return mesh_.positions.empty(); }
    // The finished mesh (validated); the builder is left empty for reuse.
    MeshRef build();

private:
    void face(const Vec3* corners, int count, const Color& color);
    std::string name_;
    Mesh mesh_;
};

} // namespace ns
