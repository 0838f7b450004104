/*
 * Packs each mesh's vertices into one interleaved GPU buffer and keeps it, with its index buffer,
 * under the mesh's address. A lookup enters through get(), which hands the entry to upload() when
 * it is new, belonged to another mesh or holds a different revision. Entries refer to their meshes
 * weakly, so the cache keeps none alive, and collect() deletes the GL objects of those that have
 * expired.
 */
#include "platform/window/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ns {

namespace {
// position 3, normal 3, colour 4, uv 2
constexpr int kFloats = 12;
// Bytes from one vertex to the next: 12 floats of 4 bytes make 48.
constexpr GLsizei kStride = kFloats * sizeof(float);
} // namespace

MeshCache::~MeshCache() {
    for (auto& [key, e] : entries_) {
        // An entry whose mesh was malformed from the start still holds names of 0, which GL
        // ignores here.
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
    }
}

// The returned reference survives later additions, as an unordered_map does not move its elements,
// but not a collect() that erases the entry.
const MeshCache::Entry& MeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& e = it->second;
    // Same address, different mesh: the old one died and a new one took its place.
    const bool sameMesh = !added && !e.mesh.owner_before(mesh) && !mesh.owner_before(e.mesh) && !e.mesh.expired();
    if (!sameMesh || e.revision != mesh->revision()) {
        e.mesh = mesh;
        upload(e, *mesh);
    }
    return e;
}

void MeshCache::upload(Entry& e, const Mesh& mesh) {
    // Recorded before validating, so that a malformed mesh is not validated again at every lookup.
    e.revision = mesh.revision();
    try {
        mesh.validate();
    } catch (const std::invalid_argument& ex) {
        e.error = ex.what();
        // Buffers from an earlier good revision stay allocated for the next one that validates.
        e.indexCount = 0;
        return;
    }
    e.error.clear();
    const std::size_t n = mesh.vertexCount();
    scratch_.resize(n * kFloats);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kFloats];
        const Vec3& p = mesh.positions[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        const Vec3 nn = mesh.normals.empty() ? Vec3{0.f, 1.f, 0.f} : mesh.normals[i];
        v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
        const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        v[6] = c.r, v[7] = c.g, v[8] = c.b, v[9] = c.a;
        const Vec2 uv = mesh.uvs.empty() ? Vec2{} : mesh.uvs[i];
        v[10] = uv.x, v[11] = uv.y;
    }
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        const GLuint sizes[4] = {3, 3, 4, 2};
        // Counted in floats: the attributes start at 0, 3, 6 and 10, so at bytes 0, 12, 24 and 40.
        std::size_t offset = 0;
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, static_cast<GLint>(sizes[a]), GL_FLOAT, GL_FALSE, kStride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += sizes[a];
        }
    } else {
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    }
    const auto vbytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(float));
    const auto ibytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t));
    // Capacity only grows: after 100 vertices (4800 bytes), an edit down to 60 writes 2880 bytes
    // in place.
    if (vbytes > e.vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, vbytes, scratch_.data(), GL_STATIC_DRAW);
        e.vertexCapacity = vbytes;
    } else if (vbytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, scratch_.data());
    }
    // The element buffer binding is part of the vertex array, bound above.
    if (ibytes > e.indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, mesh.indices.data(), GL_STATIC_DRAW);
        e.indexCapacity = ibytes;
    } else if (ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, mesh.indices.data());
    }
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(mesh.indices.size());
    e.revision = mesh.revision();

    const Bounds b = mesh.bounds();
    e.center = b.center();
    float r2 = 0.f;
    // Compares squared distances, so one square root at the end gives the reach of the farthest
    // vertex.
    for (const Vec3& p : mesh.positions)
        r2 = std::max(r2, (p - e.center).sqrMagnitude());
    e.radius = std::sqrt(r2);
    ++uploads_;
}

void MeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase() returns the next entry, so the loop must not step again here.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace ns
