// Triangle geometry in an object's local space, shared by every renderer that draws it. Data only: the
// renderer uploads it once per revision, so code that edits the arrays calls markChanged().
#pragma once

#include "platform/core/Vec3.h"
#include "platform/render/Color.h"
#include "platform/render/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ns {

struct Bounds {
    Vec3 min{};
    Vec3 max{};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Mesh {
public:
    explicit Mesh(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    // One entry per vertex in each array that is not empty; normals and colours may be empty (the renderer
    // then uses flat white and an up normal), uvs too (texture coordinates 0).
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    // Three per triangle, counter-clockwise seen from the front.
    std::vector<std::uint32_t> indices;

    std::uint64_t revision() const { return revision_; }
    void markChanged() { ++revision_; }

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    // Axis-aligned box around every vertex; zero box when empty.
    Bounds bounds() const;
    // Throws std::invalid_argument naming the mesh and what is wrong (array sizes, index out of range,
    // index count not a multiple of three, a coordinate that is not finite).
    void validate() const;

private:
    std::uint64_t revision_ = 1;
};

using MeshRef = std::shared_ptr<Mesh>;

} // namespace ns
