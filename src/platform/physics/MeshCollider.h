// A static triangle mesh in the object's local frame (terrain, platforms, track beds). It never belongs to a
// body: on an object under a Rigidbody it is left out with an error in the log.
#pragma once

#include "platform/core/Vec3.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace ns {

class MeshCollider : public Collider {
    NS_COMPONENT(MeshCollider)
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    // Three indices per triangle. An index out of range or a count not divisible by three throws
    // std::invalid_argument naming the object and the bad index.
    void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale) const override;
    float volume() const override { return 0.f; }
    bool staticOnly() const override { return true; }

private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace ns
