// Shader sources of the GL backend (bodies after kShaderPrelude).
#pragma once

#include <string_view>

namespace engine::detail::shaders {

extern const std::string_view kMeshCommon;      // uniforms and fog shared by both mesh stages
extern const std::string_view kMeshVertex;      // meshes, static and skinned; also the shadow pass
extern const std::string_view kMeshFragment;    // Lit, Unlit, XRay, AlphaBlended, Additive
extern const std::string_view kDepthFragment;   // shadow map
extern const std::string_view kSpriteVertex;    // particles, decals, blob shadows (CPU-built quads)
extern const std::string_view kSpriteFragment;
extern const std::string_view kFullscreenVertex;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kEffectFragment;  // image effects
extern const std::string_view kAntiAliasFragment;  // the scene target onto the window, FXAA
extern const std::string_view kOverlayVertex;
extern const std::string_view kOverlayFragment;

// A program of fixed sources: its name (for error lines) and its two stages' bodies.
struct ProgramSources {
    std::string_view name, vertex, fragment;
};
extern const ProgramSources kSpriteProgram, kSkyProgram, kEffectProgram, kAntiAliasProgram, kOverlayProgram;

}  // namespace engine::detail::shaders
