// The OpenGL 3.3 core backend. One frame:
//   1. shadow map from the sun (when the quality level has one): the kept map of what stands
//      still when it is stale, then, when something moves, the movers drawn into it (what they
//      cover saved, and put back at the next frame's start)
//   2. each camera into the scene target (the screen x the resolution scale), or straight into
//      the window at its full size without FXAA: clear, sky, opaque meshes, blob shadows,
//      decals, see-through meshes, particles, image effects
//   3. the scene target scaled onto the window (through FXAA when the quality asks), then the
//      2D overlay at full resolution
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/gl_mesh_programs.h"
#include "engine/render/detail/gl_program.h"
#include "engine/render/detail/gl_resources.h"
#include "engine/render/detail/render_backend.h"
#include "engine/render/detail/sprite_geometry.h"

namespace engine::detail {

class GlBackend final : public RenderBackend {
public:
    GlBackend() = default;
    ~GlBackend() override;

    bool Init();
    const char* name() const override { return "opengl"; }
    void DrawFrame(const FrameDesc& frame) override;
    bool ReadPixels(Bitmap& out) override;
    void Upload(std::span<const Mesh* const> meshes) override { meshes_.Upload(meshes, frameNumber_); }
    std::optional<int> graphicsMemoryMB() const override { return memoryMB_; }

private:
    // [SECTION] frame (gl_backend.cpp)
    void EnsureSceneTarget(int width, int height);
    void FreeSceneTarget();
    struct DepthTarget {
        GLuint fbo = 0, map = 0;
        int size = 0;
    };
    void EnsureDepthTarget(DepthTarget& target, int size);
    void DrawShadowMap(const FrameDesc& frame);
    void DrawCasters(const FrameDesc& frame, const std::vector<DrawItem>& casters);
    void Present(const FrameDesc& frame);  // the scene target onto the window
    void DrawOverlay(const FrameDesc& frame);
    void QueryMemory();
    GLuint BloodTexture();
    void ReleaseIdleCompiler(bool now);

    // [SECTION] camera passes (gl_camera_pass.cpp)
    void DrawCamera(const FrameDesc& frame, const CameraPass& pass);
    // `pass` null: the shadow map. Each pass starts with BeginMeshPass with its view-projection.
    void BeginMeshPass(const glm::mat4& viewProjection);
    // Both return what they sent: DrawMesh triangles, DrawVisibleClusters indices.
    std::size_t DrawMesh(const FrameDesc& frame, const CameraPass* pass, const DrawItem& item);
    std::size_t DrawVisibleClusters(const GlMesh& gl, const glm::mat4& model);  // one call for the clusters in view
    GlProgram* UseMeshProgram(const FrameDesc& frame, const CameraPass* pass, const MeshVariant& variant);
    void SetPassUniforms(const FrameDesc& frame, const CameraPass* pass, GlProgram& program);
    void DrawSky(const FrameDesc& frame, const CameraPass& pass);
    void DrawSprites(const FrameDesc& frame, const CameraPass& pass);
    void DrawEffects(const CameraPass& pass);
    bool UseSpriteProgram(const FrameDesc& frame, const CameraPass& pass);  // false: the program does not build
    void StreamSprites(const std::vector<SpriteVertex>& vertices);

    GlMeshPrograms meshPrograms_;
    GlProgram* meshProgram_ = nullptr;  // in use in this pass
    std::uint64_t passNumber_ = 0;
    Planes passPlanes_{};  // the pass's frustum, for clusters
    std::size_t handOverTriangles_ = 0;  // opaque triangles sent between flushes (hand_over.h)
    std::vector<GLsizei> clusterCounts_;
    std::vector<const void*> clusterOffsets_;
    GlProgram sprite_{shaders::kSpriteProgram}, sky_{shaders::kSkyProgram}, effect_{shaders::kEffectProgram};
    GlProgram antiAlias_{shaders::kAntiAliasProgram}, overlay_{shaders::kOverlayProgram};
    GlMeshCache meshes_;
    GlTextureCache* textures_ = nullptr;
    GLuint emptyVao_ = 0;
    GLuint spriteVao_ = 0, spriteVbo_ = 0;
    GLuint overlayVao_ = 0, overlayVbo_ = 0, overlayEbo_ = 0;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    DepthTarget stillShadow_, moversSaved_;  // the kept map; what the movers cover of it
    bool stillShadowDrawn_ = false;
    glm::ivec4 savedMovers_{0};  // texels of the kept map saved in moversSaved_, from its corner
    GLuint sampledShadow_ = 0;          // the map this frame's meshes read
    int shadowSize_ = 0;
    GLuint bloodTexture_ = 0;  // made for the first blood effect drawn
    bool canReleaseCompiler_ = false;  // glReleaseShaderCompiler exists (GL 4.1, ES2 compatibility)
    bool compilerHeld_ = false;        // a program was built since the last release
    std::uint64_t buildsSeen_ = 0;
    int framesSinceBuild_ = 0;
    int width_ = 0, height_ = 0;
    std::uint64_t frameNumber_ = 0;
    std::optional<int> memoryMB_;
    std::vector<SpriteVertex> sprites_;
};

}  // namespace engine::detail
