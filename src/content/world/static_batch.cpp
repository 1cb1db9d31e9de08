/*
 * Gathers meshes that share a material, layer and square ground cell into one mesh each, so that a
 * single renderer can draw many placed pieces. Add bakes the pose and tint into the vertices, and
 * Build then turns the gathered buckets into game objects and empties the batch. Bucket keys hold
 * indexes into the material list, so the two are filled and cleared together.
 */
#include "content/world/static_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace content {

void StaticBatch::Add(const engine::Mesh& mesh, const glm::mat4& pose, const engine::MaterialPtr& material, int layer,
                      glm::vec4 tint) {
    const glm::vec3 at(pose[3]);
    auto known = std::find(materials_.begin(), materials_.end(), material.get());
    if (known == materials_.end()) known = materials_.insert(materials_.end(), material.get());
    // The whole mesh goes to the cell of its pose's origin and is not split at borders. Flooring
    // keeps cells even across zero: with cells of 10, x = -3 gives -1 and x = 3 gives 0, where a
    // plain cast would give 0 for both.
    const Key key{static_cast<int>(known - materials_.begin()), layer, static_cast<int>(std::floor(at.x / cellSize_)),
                  static_cast<int>(std::floor(at.z / cellSize_))};
    Bucket& bucket = buckets_[key];
    if (!bucket.mesh) {
        bucket.material = material;
        bucket.mesh = std::make_shared<engine::Mesh>(material->name);
    }
    engine::Mesh& out = *bucket.mesh;
    // Taken before the vertices are appended: if the bucket already holds 24, the mesh's index 3
    // becomes 27.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. It
    // needs a pose that can be inverted, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(pose)));
    // Normals must match the vertices in number. Colours and texture coordinates may be missing,
    // and then count as white and zero.
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        out.vertices.push_back(glm::vec3(pose * glm::vec4(mesh.vertices[i], 1.0f)));
        out.normals.push_back(glm::normalize(normalMatrix * mesh.normals[i]));
        out.colors.push_back((mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]) * tint);
        out.uv.push_back(mesh.uv.empty() ? glm::vec2(0.0f) : mesh.uv[i]);
    }
    // A mirroring pose turns the winding inside out; flip it back.
    const bool mirrored = glm::determinant(glm::mat3(pose)) < 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        out.indices.push_back(base + mesh.indices[i]);
        out.indices.push_back(base + mesh.indices[mirrored ? i + 2 : i + 1]);
        out.indices.push_back(base + mesh.indices[mirrored ? i + 1 : i + 2]);
    }
}

void StaticBatch::Build(engine::Transform* parent, const std::string& name, bool castShadows) {
    int index = 0;
    for (auto& [key, bucket] : buckets_) {
        bucket.mesh->MarkModified();
        engine::GameObject* go = engine::GameObject::Create(name + "_" + std::to_string(index++), parent);
        go->layer = std::get<1>(key);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = bucket.mesh;
        renderer->material = bucket.material;
        renderer->castShadows = castShadows;
    }
    buckets_.clear();
    materials_.clear();
}

size_t StaticBatch::vertexCount() const {
    size_t n = 0;
    for (const auto& [key, bucket] : buckets_) n += bucket.mesh->vertices.size();
    return n;
}

}  // namespace content
