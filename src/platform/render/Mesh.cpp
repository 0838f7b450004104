/*
 * Measures a mesh and checks that its arrays fit together. Both methods only read the mesh and
 * keep no result, so each call walks the arrays again.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {

Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Starts from a real vertex, not a zero box, which would stretch the result to the origin: x
    // values 3 and 5 give 3..5, not 0..5.
    Bounds b{positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

void Mesh::validate() const {
    // Throws, so the first broken rule ends the check.
    auto fail = [this](const std::string& what) {
        throw std::invalid_argument("mesh '" + name + "': " + what);
    };
    const std::size_t n = positions.size();
    if (!normals.empty() && normals.size() != n) fail("normals has " + std::to_string(normals.size()) + " entries for " + std::to_string(n) + " vertices");
    if (!uvs.empty() && uvs.size() != n) fail("uvs has " + std::to_string(uvs.size()) + " entries for " + std::to_string(n) + " vertices");
    if (!colors.empty() && colors.size() != n) fail("colors has " + std::to_string(colors.size()) + " entries for " + std::to_string(n) + " vertices");
    if (indices.size() % 3 != 0) fail("index count " + std::to_string(indices.size()) + " is not a multiple of 3");
    // Indices count from 0: with 24 vertices, 23 is the highest that passes.
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n) fail("index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past the last vertex " + std::to_string(n));
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = positions[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) fail("vertex " + std::to_string(i) + " is not finite");
    }
}

} // namespace ns
