/*
 * Turns a set of mesh switches into a program: Key packs them into an integer for the lookup, and
 * on a miss Defines writes them as preprocessor lines for GlProgram::Build. A new switch must go
 * into both, or two different variants would share one program.
 */
#include "engine/render/detail/gl_mesh_programs.h"

#include "engine/render/detail/gl_shaders.h"

namespace engine::detail {

std::uint32_t MeshVariant::Key() const {
    // Shading, shadow and fog have three bits each, so their values must stay below 8. Textured,
    // soft shadow and linear fog give 4 + 128 + 512 = 644.
    return static_cast<std::uint32_t>(depthOnly) | static_cast<std::uint32_t>(skinned) << 1 |
           static_cast<std::uint32_t>(textured) << 2 | static_cast<std::uint32_t>(shading) << 3 |
           static_cast<std::uint32_t>(shadow) << 6 | static_cast<std::uint32_t>(fog) << 9 |
           static_cast<std::uint32_t>(normalMapped) << 12 | static_cast<std::uint32_t>(glossy) << 13 | static_cast<std::uint32_t>(vertexFog) << 14 |
           static_cast<std::uint32_t>(vertexColor) << 15;
}

std::string MeshVariant::Defines() const {
    auto line = [](const char* name, int value) { return std::string("#define ") + name + " " + std::to_string(value) + "\n"; };
    return line("DEPTH_ONLY", depthOnly) + line("SKINNED", skinned) + line("SHADING", shading) + line("SHADOW", shadow) +
           line("FOG", fog) + line("FOG_PER_VERTEX", vertexFog && fog) + line("TEXTURED", textured) + line("NORMAL_MAP", normalMapped) + line("SPECULAR", glossy) +
           line("VERTEX_COLOR", vertexColor) + line("VERTEX_ALPHA", vertexColor && (shading != 0 || glossy)) + std::string(shaders::kMeshCommon);
}

GlProgram* GlMeshPrograms::Get(const MeshVariant& variant) {
    // The entry stays null after a failed build, so later calls return null without compiling
    // again.
    auto [it, fresh] = programs_.try_emplace(variant.Key());
    if (fresh) {
        auto program = std::make_unique<GlProgram>();
        const std::string_view fragment = variant.depthOnly ? shaders::kDepthFragment : shaders::kMeshFragment;
        if (program->Build(variant.depthOnly ? "depth" : "mesh", shaders::kMeshVertex, fragment, variant.Defines()))
            it->second = std::move(program);
    }
    return it->second.get();
}

}  // namespace engine::detail
