/*
 * Gives each renderer its world box and the mesh for a given distance, and a skinned one its bone
 * matrices. Enabling enters a renderer in the shared registry and disabling takes it out.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/detail/registry.h"
#include "engine/render/quality_settings.h"

namespace engine {

float DetailScale(const Camera& cam, const QualityLevel& quality) {
    // The clamp keeps the half angle below 90 degrees, where the tangent blows up. With a bias of
    // 1, a 30-degree view gives about 0.46, so a thing 100 units away is chosen as if at 46.
    return quality.detailBias * std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f) / std::tan(glm::radians(30.0f));
}

void Renderer::OnEnable() { detail::Registry().renderers.Add(this); }
void Renderer::OnDisable() { detail::Registry().renderers.Remove(this); }

const Mesh* Renderer::MeshAtDistance(float distance) const {
    const Mesh* drawn = drawnMesh();
    for (const Level& level : levels) {
        // Stopping here relies on the levels being sorted; a level without a mesh keeps the one
        // before it.
        if (distance <= level.distance) break;
        if (level.mesh) drawn = level.mesh.get();
    }
    return drawn;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {transform()->position(), glm::vec3(0.0f)};
    return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

Bounds SkinnedMeshRenderer::worldBounds() const {
    if (!sharedMesh) return {transform()->position(), glm::vec3(0.0f)};
    Bounds local = sharedMesh->bounds();
    local.extents *= boundsMargin;
    return local.Transformed(transform()->localToWorldMatrix());
}

void SkinnedMeshRenderer::ComputePalette(std::vector<glm::mat4>& out) const {
    out.clear();
    if (!sharedMesh) return;
    const glm::mat4& own = transform()->localToWorldMatrix();
    for (size_t i = 0; i < sharedMesh->bindPoses.size(); ++i) {
        Transform* bone = i < bones.size() ? bones[i] : nullptr;
        // One matrix per bind pose, bone or not, keeps the indices aligned.
        out.push_back(bone ? bone->localToWorldMatrix() * sharedMesh->bindPoses[i] : own);
    }
}

}  // namespace engine
