// The mesh shader built once per combination of switches a draw needs. llvmpipe runs both
// sides of a branch even when its condition is a uniform, so a draw's program holds only what
// that draw uses: no skinning for static meshes, one fog formula, one shadow filter, no
// texture fetch for untextured materials, no normal map or highlight where the material has none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/detail/gl_program.h"

namespace engine::detail {

struct MeshVariant {
    bool depthOnly = false;  // the shadow map: position only
    bool skinned = false;
    int shading = 0;         // 0 lit, 1 unlit, 2 x-ray, 3 additive
    int shadow = 0;          // 0 none, 1 one filtered tap, 2 soft
    int fog = 0;             // 0 off, 1 linear, 2 exponential, 3 exponential squared
    bool textured = false;
    bool normalMapped = false;  // lit: the material's normal map
    bool glossy = false;        // lit: a sun highlight
    bool vertexFog = false;     // fog worked out per vertex and interpolated (cheaper on llvmpipe)
    bool vertexColor = false;   // the mesh has colours (else they are white)

    std::uint32_t Key() const;
    std::string Defines() const;
};

class GlMeshPrograms {
public:
    // The variant's program, built on first use; null when it does not build (logged once).
    GlProgram* Get(const MeshVariant& variant);

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<GlProgram>> programs_;
};

}  // namespace engine::detail
