/*
 * Copies engine meshes and pictures into GL objects and keeps them by id until they go stale, fall
 * idle or lose their owner. A mesh passes through Pack, which writes a compact image of its
 * vertices and indices into plain memory, and then through Send, which hands that image to GL;
 * Take frees the old objects before sending and records the version after. Packing makes no GL
 * call, so a batch can pack in parallel, while sending stays on the calling thread, where the
 * context must be current. Pictures go from their pixels straight to a texture, which is filled
 * again when the version changes or a draw needs a finer level.
 */
#include "engine/render/detail/gl_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/core/parallel.h"
#include "engine/render/detail/texture_levels.h"

namespace engine::detail {
namespace {
// Twenty bytes without padding, copied whole into the skin buffer. Send finds both members by
// offsetof, but their types and counts are repeated there by hand.
struct SkinVertex {
    std::uint8_t bones[4];
    float weights[4];
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// GL stores the pointer in the bound vertex array and ties it to the buffer bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound before the call.
void Attribute(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized, stride, reinterpret_cast<const void*>(offset));
}

// A unit vector as GL_INT_2_10_10_10_REV: x, y, z in 10 signed bits each, rounded half away
// from zero (as lround, without its library call: a merged forest is millions of normals).
std::uint32_t PackNormal(const glm::vec3& n) {
    // The mask drops the sign-extended high bits, which would otherwise spill into the
    // neighbouring fields: -1 becomes -511, kept as 0x201, and +1 becomes 511, or 0x1ff.
    auto bits = [](float v) {
        const float scaled = glm::clamp(v, -1.0f, 1.0f) * 511.0f;
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled + (scaled < 0.0f ? -0.5f : 0.5f)) & 0x3ff);
    };
    // The top two bits, the w component, stay zero; the shader takes the normal as a vec3 and does
    // not read them.
    return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

// The vertex layout of one mesh: position, normal, then colour and UV only when some vertex
// differs from what a disabled attribute reads (white, set at the backend's start, and (0, 0)).
// UVs within 0..1 (an atlas's, as merged scenery has) take 16 bits each, finer than any texel.
struct VertexLayout {
    bool colored = false, mapped = false, unitUv = false;
    size_t colorAt = 0, uvAt = 0, stride = 0;

    VertexLayout() = default;
    // Colours are compared after rounding to bytes, so 0.999, which packs to 255, still counts as
    // white and costs no colour array. Empty arrays leave both flags false.
    explicit VertexLayout(const Mesh& mesh) {
        colored = std::any_of(mesh.colors.begin(), mesh.colors.end(), [](const glm::vec4& c) {
            return ToByte(c.r) != 255 || ToByte(c.g) != 255 || ToByte(c.b) != 255 || ToByte(c.a) != 255;
        });
        mapped = std::any_of(mesh.uv.begin(), mesh.uv.end(), [](const glm::vec2& t) { return t != glm::vec2(0.0f); });
        // A NaN fails these comparisons, so such a mesh keeps float UVs. For an empty array this
        // is true, but it is read only when mapped is set.
        unitUv = std::all_of(mesh.uv.begin(), mesh.uv.end(), [](const glm::vec2& t) {
            return t.x >= 0.0f && t.x <= 1.0f && t.y >= 0.0f && t.y <= 1.0f;
        });
        // Position takes 12 bytes and the normal 4, so colour starts at 16. With colours and
        // 16-bit UVs, the UVs sit at 20 and the stride is 24; the largest stride is 28, and all
        // are multiples of 4.
        colorAt = 16;
        uvAt = colorAt + (colored ? 4 : 0);
        stride = uvAt + (mapped ? (unitUv ? 4 : 8) : 0);
    }
};

// Does not clamp: it is called only when unitUv has shown every coordinate to lie in 0..1, where
// 1.0 gives exactly 65535.
std::uint16_t ToShort(float v) { return static_cast<std::uint16_t>(v * 65535.0f + 0.5f); }
}  // namespace

// [SECTION] packing

std::byte* PackBuffer::Reserve(size_t bytes) {
    // Growing by at least half keeps a run of slightly larger meshes from reallocating each time:
    // from 1000 bytes, a request for 1100 gives 1500. Old contents are not carried over, and
    // pointers from an earlier call die when it grows.
    if (bytes > size_) {
        size_ = std::max(bytes, size_ + size_ / 2);
        data_.reset();  // before the new one, so the two never coexist
        data_.reset(new std::byte[size_]);
    }
    return data_.get();
}

// The size goes back to zero with the memory, or the next Reserve would take the buffer for large
// enough and return null.
void PackBuffer::Release() {
    data_.reset();
    size_ = 0;
}

// One mesh as its GL buffers take it, in a PackBuffer (or, for 32-bit indices, the mesh's own).
struct PackedMesh {
    VertexLayout layout;
    const std::byte* vertices = nullptr;
    size_t vertexBytes = 0;
    const std::byte* skin = nullptr;  // SkinVertex per vertex, when skinned
    // Points into the PackBuffer, the mesh's own array or `clustered` below, so whichever it is
    // must stay alive and unchanged until Send has run.
    const void* indices = nullptr;
    size_t indexBytes = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    std::vector<MeshCluster> clusters;      // empty: drawn whole
    std::vector<std::uint32_t> clustered;  // 32-bit indices in cluster order, when reordered
};

namespace {

// Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
constexpr size_t AlignedTo4(size_t bytes) { return (bytes + 3) & ~size_t{3}; }

// Packed for the driver's memory (a software driver keeps every buffer in the process): a
// merged forest is millions of vertices (see VertexLayout). Indices are 16-bit where the
// vertices allow. Reads only the mesh, so meshes pack on several threads at once.
PackedMesh Pack(const Mesh& mesh, PackBuffer& buffer) {
    PackedMesh packed;
    packed.layout = VertexLayout(mesh);
    const VertexLayout& layout = packed.layout;
    const size_t count = mesh.vertices.size();
    // With 65536 vertices the highest index is 65535, which still fits 16 bits; one vertex more
    // needs 32-bit indices.
    const bool shortIndices = count <= 0x10000;
    packed.vertexBytes = count * layout.stride;
    const size_t skinAt = AlignedTo4(packed.vertexBytes);
    const size_t indicesAt = skinAt + (mesh.skinned() ? count * sizeof(SkinVertex) : 0);
    // One block holds vertices, then skin, then short indices; 32-bit indices take no room in it.
    // It is sized before clustering, which therefore must not add indices.
    std::byte* const out = buffer.Reserve(indicesAt + (shortIndices ? mesh.indices.size() * 2 : 0));
    for (size_t i = 0; i < count; ++i) {
        std::byte* v = out + i * layout.stride;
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
    packed.vertices = out;
    if (mesh.skinned()) {
        for (size_t i = 0; i < count; ++i) {
            const glm::uvec4& b = mesh.boneIndices[i];
            const glm::vec4& w = mesh.boneWeights[i];
            // Bone numbers are narrowed to bytes, which is enough for the 64 matrices the vertex
            // shader declares.
            const SkinVertex skin{{static_cast<std::uint8_t>(b.x), static_cast<std::uint8_t>(b.y), static_cast<std::uint8_t>(b.z),
                                   static_cast<std::uint8_t>(b.w)},
                                  {w.x, w.y, w.z, w.w}};
            std::memcpy(out + skinAt + i * sizeof(SkinVertex), &skin, sizeof skin);
        }
        packed.skin = out + skinAt;
    }
    // A still mesh's triangles in clusters; a skinned one's move with its bones, out of any box.
    if (!mesh.skinned() && mesh.indices.size() / 3 >= kClusteredMeshTriangles) {
        // Clustering reorders the indices in place and the mesh is const, so it works on a copy.
        packed.clustered = mesh.indices;
        packed.clusters = ClusterTriangles(mesh.vertices, packed.clustered);
    }
    const std::vector<std::uint32_t>& indices = packed.clusters.empty() ? mesh.indices : packed.clustered;
    if (shortIndices) {
        auto* shorts = reinterpret_cast<std::uint16_t*>(out + indicesAt);
        std::copy(indices.begin(), indices.end(), shorts);
        packed.indices = shorts;
        packed.indexBytes = indices.size() * 2;
        packed.indexType = GL_UNSIGNED_SHORT;
        // Frees the 32-bit copy once the shorts are written. `indices` may refer to this very
        // vector, so its size has to be read before this line.
        packed.clustered = {};
    } else {
        packed.indices = indices.data();  // a moved vector keeps its storage
        packed.indexBytes = indices.size() * 4;
    }
    return packed;
}

// Expects `gl` to own nothing, which Take ensures by calling Free first; the names generated here
// overwrite whatever it held.
void Send(const PackedMesh& packed, GlMesh& gl) {
    const VertexLayout& layout = packed.layout;
    const auto stride = static_cast<GLsizei>(layout.stride);
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(3, gl.buffers);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.vertexBytes), packed.vertices, GL_STATIC_DRAW);
    Attribute(0, 3, GL_FLOAT, GL_FALSE, stride, 0);
    // GL accepts this packed type only with four components, and normalizing turns the 10-bit
    // integers back into -1..1.
    Attribute(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, 12);
    if (layout.colored) Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, layout.colorAt);
    if (layout.mapped) Attribute(3, 2, layout.unitUv ? GL_UNSIGNED_SHORT : GL_FLOAT, layout.unitUv, stride, layout.uvAt);
    if (packed.skin) {
        glBindBuffer(GL_ARRAY_BUFFER, gl.buffers[1]);
        // The vertex count is recovered from the byte size; the stride is at least 16, so the
        // division is sound.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.vertexBytes / layout.stride * sizeof(SkinVertex)), packed.skin,
                     GL_STATIC_DRAW);
        // Not normalized, so the shader receives the bone numbers as whole floats and can convert
        // them to array indices.
        Attribute(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(SkinVertex), offsetof(SkinVertex, bones));
        Attribute(5, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), offsetof(SkinVertex, weights));
    }
    // The element buffer binding belongs to the vertex array, so this happens while it is bound,
    // and drawing later needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.indexBytes), packed.indices, GL_STATIC_DRAW);
    gl.indexType = packed.indexType;
    glBindVertexArray(0);
    gl.indexCount = static_cast<GLsizei>(packed.indexBytes / (packed.indexType == GL_UNSIGNED_SHORT ? 2 : 4));
    gl.colored = layout.colored;
    gl.clusters = packed.clusters;
}

}  // namespace

// [SECTION] meshes

GlMeshCache::~GlMeshCache() {
    // Deletes GL objects, so the context must still be current when the cache is destroyed.
    for (auto& [id, gl] : meshes_) Free(gl);
}

const GlMesh& GlMeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
    // A new id gets an empty entry whose vao of 0 marks it as not uploaded. The returned reference
    // survives later insertions, but not a Trim that erases the entry.
    GlMesh& gl = meshes_[mesh.id()];
    if (!gl.vao || gl.version != mesh.version()) Take(mesh, Pack(mesh, staging_), gl);
    // Set after Take, because Free resets the whole entry.
    gl.lastUsed = frame;
    return gl;
}

void GlMeshCache::Take(const Mesh& mesh, const PackedMesh& packed, GlMesh& gl) {
    Free(gl);
    Send(packed, gl);
    gl.version = mesh.version();
    // Comes after Send, since the mesh may drop its arrays here and 32-bit indices can be sent
    // directly from them.
    gl.held = mesh.Uploaded();
}

void GlMeshCache::Upload(std::span<const Mesh* const> meshes, std::uint64_t frame) {
    std::vector<const Mesh*> stale;
    for (const Mesh* mesh : meshes) {
        GlMesh& gl = meshes_[mesh->id()];
        gl.lastUsed = frame;
        if (!gl.vao || gl.version != mesh->version()) stale.push_back(mesh);
    }
    std::vector<PackBuffer> buffers(stale.size());
    std::vector<PackedMesh> packed(stale.size());
    // Each task writes only its own slot of two vectors sized beforehand and leaves the map alone,
    // so no lock is needed.
    ParallelFor(stale.size(), [&](size_t i) { packed[i] = Pack(*stale[i], buffers[i]); });
    for (size_t i = 0; i < stale.size(); ++i) {
        Take(*stale[i], packed[i], meshes_[stale[i]->id()]);
        buffers[i].Release();  // each as soon as it is sent, so the driver's copy replaces it
    }
}

void GlMeshCache::ReleaseStaging() { staging_.Release(); }

void GlMeshCache::Trim(std::uint64_t frame, std::uint64_t idleFrames) {
    for (std::uint64_t id : Mesh::TakeDestroyedUploads()) {
        if (auto it = meshes_.find(id); it != meshes_.end()) {
            Free(it->second);
            meshes_.erase(it);
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Held copies stay because their arrays are gone and could not be uploaded again. With
        // idleFrames 600, a mesh last used at frame 100 survives frame 700 and goes at 701. The
        // subtraction is unsigned, so `frame` must not run backwards.
        if (!it->second.held && frame - it->second.lastUsed > idleFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Free(GlMesh& gl) {
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    if (gl.buffers[0]) glDeleteBuffers(3, gl.buffers);
    // Back to the empty state, so a second Free does nothing and Get sees a mesh that needs
    // uploading.
    gl = GlMesh{};
}

// [SECTION] textures

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only one level the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, e] : textures_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::Get(TextureHandle handle, int finestLevel) {
    const Textures::Data* data = Textures::Find(handle);
    if (!data) return white_;
    Entry& e = textures_[handle.id];
    // Leaving levels out needs a mip chain to shorten, a source to read the finer pixels from
    // later, and four-channel pixels for HalvedRgba.
    const bool levelsCanGo = data->options.mipmaps && data->source && data->options.format == TextureFormat::Rgba8;
    const int level = levelsCanGo ? std::clamp(finestLevel, 0, kMostLevelsLeftOut) : 0;
    // A finer texture also serves a coarser request: one held at level 0 satisfies level 2, but
    // one held at level 2 is uploaded again for level 1.
    if (e.id && e.version == data->version && e.level <= level) return e.id;
    data = Textures::WithPixels(handle);
    if (data->pixels.empty()) return white_;  // freed after another backend's upload, or no source
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Rows are tightly packed. Under the default alignment of 4, a one-channel picture 3 pixels
    // wide would be read as if each row took 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (data->options.format == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, data->width, data->height, 0, GL_RED, GL_UNSIGNED_BYTE, data->pixels.data());
        // Sampling gives white with the stored byte as alpha, so shaders that multiply by the
        // texture need no case for one-channel pictures.
        const GLint whiteWithRedAsAlpha[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithRedAsAlpha);
    } else {
        int width = data->width, height = data->height;
        std::vector<std::uint8_t> coarser;
        // The first pass halves the original and later ones the previous result, so a 512 by 256
        // picture at level 2 goes up as 128 by 64. It stops early at a single pixel.
        for (int l = 0; l < level && (width > 1 || height > 1); ++l)
            coarser = HalvedRgba(coarser.empty() ? std::span<const std::uint8_t>(data->pixels) : std::span<const std::uint8_t>(coarser), width, height);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, coarser.empty() ? data->pixels.data() : coarser.data());
    }
    e.level = level;
    bool linear = data->options.filter == TextureFilter::Linear;
    GLint wrap = data->options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Runs after each upload, because the smaller levels must match the new base in both content
    // and size.
    if (data->options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    data->options.mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.version = data->version;
    // Reported only after the pixels have gone to GL, as they may be freed from here on.
    Textures::Uploaded(handle);
    return e.id;
}

void GlTextureCache::Trim() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Textures have no idle limit, unlike meshes: one whose handle is valid stays however long
        // it goes undrawn.
        if (!Textures::IsValid(TextureHandle{it->first})) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
