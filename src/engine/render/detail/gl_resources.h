// GPU copies of meshes and textures, made on first use and refreshed when their version moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/detail/gl.h"
#include "engine/render/detail/mesh_clusters.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::detail {

struct GlMesh {
    GLuint vao = 0;
    GLuint buffers[3] = {0, 0, 0};  // vertices, skin, indices
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    bool colored = false;  // has a colour array (else every vertex reads white)
    std::vector<MeshCluster> clusters;  // empty: drawn whole
    unsigned version = 0;
    std::uint64_t lastUsed = 0;
    bool held = false;  // the mesh freed its arrays: this is the only copy, kept until it dies
};

// Room for packed vertices and indices that grows and is kept until released; not zeroed.
class PackBuffer {
public:
    std::byte* Reserve(size_t bytes);
    void Release();

private:
    std::unique_ptr<std::byte[]> data_;
    size_t size_ = 0;
};

struct PackedMesh;

class GlMeshCache {
public:
    ~GlMeshCache();
    // The uploaded mesh, ready to bind; re-uploaded when the mesh changed.
    const GlMesh& Get(const Mesh& mesh, std::uint64_t frame);
    // Uploads the meshes (valid, distinct, not empty), packed on the worker pool and handed to GL
    // in order.
    void Upload(std::span<const Mesh* const> meshes, std::uint64_t frame);
    // Frees the held copies of meshes that died, and the others not drawn for `idleFrames` frames
    // (the cache cannot see those die).
    void Trim(std::uint64_t frame, std::uint64_t idleFrames);
    // Frees the buffer single uploads pack into; called once a frame, so the uploads of a frame
    // (a scene's first draw) share one buffer, faulted in once, and none is held between them.
    void ReleaseStaging();

private:
    static void Take(const Mesh& mesh, const PackedMesh& packed, GlMesh& gl);
    static void Free(GlMesh& gl);

    std::unordered_map<std::uint64_t, GlMesh> meshes_;
    PackBuffer staging_;
};

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    // The GL texture for a handle; a plain white one for the empty or a destroyed handle.
    // `finestLevel` is the finest mip level the draw samples: a mipmapped picture that can be
    // read again (a deferred one) keeps only the levels from there down (at most kMostLevelsLeftOut
    // left out, so a picture growing into view is uploaded again a few times at most), and is
    // uploaded again with the finer ones when a later draw needs them.
    GLuint Get(TextureHandle handle, int finestLevel = 0);
    static constexpr int kMostLevelsLeftOut = 2;
    GLuint white() const { return white_; }
    // Frees textures whose handles were destroyed.
    void Trim();

private:
    struct Entry {
        GLuint id = 0;
        unsigned version = 0;
        int level = 0;  // of the picture, uploaded as the texture's level 0
    };
    std::unordered_map<std::uint32_t, Entry> textures_;
    GLuint white_ = 0;
};

}  // namespace engine::detail
