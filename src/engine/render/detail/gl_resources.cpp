#include "engine/render/detail/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine::detail {
namespace {
struct SkinVertex {
    std::uint8_t bones[4];
    float weights[4];
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
}

// A unit vector as GL_INT_2_10_10_10_REV: x, y, z in 10 signed bits each.
std::uint32_t PackNormal(const glm::vec3& n) {
    auto bits = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(glm::clamp(v, -1.0f, 1.0f) * 511.0f)) & 0x3ff); };
    return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

// The vertex layout of one mesh: position, normal, then colour and UV only when some vertex
// differs from what a disabled attribute reads (white, set at the backend's start, and (0, 0)).
// UVs within 0..1 (an atlas's, as merged scenery has) take 16 bits each, finer than any texel.
struct VertexLayout {
    bool colored = false, mapped = false, unitUv = false;
    size_t colorAt = 0, uvAt = 0, stride = 0;

    explicit VertexLayout(const Mesh& mesh) {
        colored = std::any_of(mesh.colors.begin(), mesh.colors.end(), [](const glm::vec4& c) {
            return ToByte(c.r) != 255 || ToByte(c.g) != 255 || ToByte(c.b) != 255 || ToByte(c.a) != 255;
        });
        mapped = std::any_of(mesh.uv.begin(), mesh.uv.end(), [](const glm::vec2& t) { return t != glm::vec2(0.0f); });
        unitUv = std::all_of(mesh.uv.begin(), mesh.uv.end(), [](const glm::vec2& t) {
            return t.x >= 0.0f && t.x <= 1.0f && t.y >= 0.0f && t.y <= 1.0f;
        });
        colorAt = 16;
        uvAt = colorAt + (colored ? 4 : 0);
        stride = uvAt + (mapped ? (unitUv ? 4 : 8) : 0);
    }
};

std::uint16_t ToShort(float v) { return static_cast<std::uint16_t>(v * 65535.0f + 0.5f); }
}  // namespace

// [SECTION] meshes

GlMeshCache::~GlMeshCache() {
    for (auto& [id, gl] : meshes_) Free(gl);
}

const GlMesh& GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
    GlMesh& gl = meshes_[mesh.id()];
    if (!gl.vao || gl.version != mesh.version()) {
        Free(gl);
        Upload(mesh, gl);
        gl.version = mesh.version();
        gl.held = mesh.Uploaded();
    }
    gl.lastUsed = frame;
    return gl;
}

void GlMeshCache::Trim(std::uint64_t frame, std::uint64_t idleFrames) {
    for (std::uint64_t id : Mesh::TakeDestroyedUploads()) {
        if (auto it = meshes_.find(id); it != meshes_.end()) {
            Free(it->second);
            meshes_.erase(it);
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.held && frame - it->second.lastUsed > idleFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Packed for the driver's memory (a software driver keeps every buffer in the process): a
// merged forest is millions of vertices (see VertexLayout). Indices are 16-bit where the vertices allow.
void GlMeshCache::Upload(const Mesh& mesh, GlMesh& gl) {
    const VertexLayout layout(mesh);
    std::vector<std::byte> vertices(mesh.vertices.size() * layout.stride);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        std::byte* v = vertices.data() + i * layout.stride;
        const std::uint32_t normal = PackNormal(mesh.normals[i]);
        std::memcpy(v, &mesh.vertices[i], 12);
        std::memcpy(v + 12, &normal, 4);
        if (layout.colored) {
            const glm::vec4& c = mesh.colors[i];
            const std::uint8_t color[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
            std::memcpy(v + layout.colorAt, color, 4);
        }
        if (layout.mapped && layout.unitUv) {
            const std::uint16_t uv[2] = {ToShort(mesh.uv[i].x), ToShort(mesh.uv[i].y)};
            std::memcpy(v + layout.uvAt, uv, 4);
        } else if (layout.mapped) {
            std::memcpy(v + layout.uvAt, &mesh.uv[i], 8);
        }
    }
    const auto stride = static_cast<GLsizei>(layout.stride);
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(3, gl.buffers);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STATIC_DRAW);
    Attribute(0, 3, GL_FLOAT, GL_FALSE, stride, 0);
    Attribute(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, 12);
    if (layout.colored) Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, layout.colorAt);
    if (layout.mapped) Attribute(3, 2, layout.unitUv ? GL_UNSIGNED_SHORT : GL_FLOAT, layout.unitUv, stride, layout.uvAt);
    if (mesh.skinned()) {
        std::vector<SkinVertex> skin(mesh.vertices.size());
        for (size_t i = 0; i < skin.size(); ++i) {
            const glm::uvec4& b = mesh.boneIndices[i];
            const glm::vec4& w = mesh.boneWeights[i];
            skin[i] = {{static_cast<std::uint8_t>(b.x), static_cast<std::uint8_t>(b.y), static_cast<std::uint8_t>(b.z),
                        static_cast<std::uint8_t>(b.w)},
                       {w.x, w.y, w.z, w.w}};
        }
        glBindBuffer(GL_ARRAY_BUFFER, gl.buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(SkinVertex)), skin.data(), GL_STATIC_DRAW);
        Attribute(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(SkinVertex), offsetof(SkinVertex, bones));
        Attribute(5, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), offsetof(SkinVertex, weights));
    }
    // A skinned mesh's triangles move with its bones, so its clusters' boxes would not hold them.
    std::vector<std::uint32_t> indices = mesh.indices;
    if (!mesh.skinned()) gl.clusters = ClusterTriangles(mesh.vertices, indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.buffers[2]);
    if (mesh.vertices.size() <= 0x10000) {
        const std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * 2), shorts.data(), GL_STATIC_DRAW);
        gl.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        gl.indexType = GL_UNSIGNED_INT;
    }
    glBindVertexArray(0);
    gl.indexCount = static_cast<GLsizei>(indices.size());
    gl.colored = layout.colored;
}

void GlMeshCache::Free(GlMesh& gl) {
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    if (gl.buffers[0]) glDeleteBuffers(3, gl.buffers);
    gl = GlMesh{};
}

// [SECTION] textures

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : textures_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(TextureHandle handle) {
    const Textures::Data* data = Textures::Find(handle);
    if (!data) return white_;
    Entry& e = textures_[handle.id];
    if (e.id && e.version == data->version) return e.id;
    if (data->pixels.empty()) return white_;  // freed after another backend's upload
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data->pixels.data());
    bool linear = data->options.filter == TextureFilter::Linear;
    GLint wrap = data->options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (data->options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    data->options.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = data->version;
    Textures::Uploaded(handle);
    return e.id;
}

void GlTextureCache::Trim() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!Textures::IsValid(TextureHandle{it->first})) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
