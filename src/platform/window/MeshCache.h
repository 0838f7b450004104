// The GPU copies of the game's meshes: each Mesh is uploaded once per revision (one vertex and one index
// buffer in a vertex array) and reused every frame after, so a steady frame allocates nothing. Entries whose
// Mesh is gone are dropped by collect(). Needs a current GL context.
#pragma once

#include "platform/core/Vec3.h"
#include "platform/render/Mesh.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ns {

class MeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t revision = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        GLsizeiptr vertexCapacity = 0, indexCapacity = 0; // bytes, so an edit that fits reuses the buffers
        // Bounding sphere in the mesh's own space, for culling.
        Vec3 center{};
        float radius = 0.f;
        // Set when this revision of the mesh is malformed (Mesh::validate's message): nothing to draw.
        std::string error;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The uploaded copy of `mesh`, uploading it first when it is new or changed. A malformed mesh gets an
    // entry with `error` set and nothing uploaded, tried again only at its next revision.
    const Entry& get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the copies of meshes nobody holds any more.
    void collect();

    std::size_t size() const { return entries_.size(); }
    // Uploads done since the cache was made: a steady scene stops adding to it.
    std::uint64_t uploads() const { return uploads_; }

private:
    void upload(Entry& e, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<float> scratch_;
    std::uint64_t uploads_ = 0;
};

} // namespace ns
