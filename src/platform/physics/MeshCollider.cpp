/*
 * Checks and stores a triangle list and builds from it a Bullet mesh shape that owns its
 * triangles. Each makeShape() call copies the stored data, so a shape already built is unaffected
 * by a later setMesh().
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"

#include <btBulletCollisionCommon.h>

#include <stdexcept>
#include <string>

namespace ns {

namespace {

// The triangle data must outlive the shape that indexes it, so the shape owns it (base first: built first).
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh = std::make_unique<btTriangleMesh>(true, false);
};

class OwningMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(MeshStorage::mesh.get(), true) {}
};

} // namespace

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("MeshCollider on \"" + gameObject().name() +
                                    "\": " + std::to_string(indices.size()) + " indices do not make whole triangles");
    // Everything is checked before anything is stored, so a throw leaves the previous mesh in
    // place. With 4 vertices the highest valid index is 3.
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            throw std::invalid_argument("MeshCollider on \"" + gameObject().name() + "\": index " + std::to_string(i) +
                                        " refers to vertex " + std::to_string(indices[i]) + " of " +
                                        std::to_string(vertices.size()));
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale) const {
    // No triangles means no shape, so the caller must accept nullptr.
    if (indices_.empty()) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        auto v = [&](std::uint32_t k) {
            const Vec3& p = vertices_[k];
            // Scale is baked into the vertices: (1, 2, 3) at scale (2, 1, 1) becomes (2, 2, 3). A
            // new scale therefore needs a new shape.
            return btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z);
        };
        // false skips the search for duplicate vertices, which would compare each new vertex with
        // those already added.
        mesh->addTriangle(v(indices_[i]), v(indices_[i + 1]), v(indices_[i + 2]), false);
    }
    return std::make_unique<OwningMeshShape>(std::move(mesh));
}

} // namespace ns
