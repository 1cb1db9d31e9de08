#include "assets/world/static_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/parallel.h"
#include "engine/render/renderer.h"

namespace content {

void StaticBatch::Add(const engine::Mesh& mesh, const glm::mat4& pose, const engine::MaterialPtr& material, int layer,
                      glm::vec4 tint, const engine::Mesh* far) {
    const glm::vec3 at(pose[3]);
    auto known = std::find(materials_.begin(), materials_.end(), material.get());
    if (known == materials_.end()) known = materials_.insert(materials_.end(), material.get());
    const Key key{static_cast<int>(known - materials_.begin()), layer, static_cast<int>(std::floor(at.x / cellSize_)),
                  static_cast<int>(std::floor(at.z / cellSize_))};
    Bucket& bucket = buckets_[key];
    if (!bucket.material) bucket.material = material;
    bucket.copies.push_back({&mesh, far, pose, tint});
    bucket.hasFar = bucket.hasFar || far;
}

engine::MeshPtr StaticBatch::Merge(const Bucket& bucket, const std::string& name, bool far) {
    size_t vertices = 0, indices = 0;
    for (const Copy& copy : bucket.copies) {
        vertices += copy.Version(far).vertices.size();
        indices += copy.Version(far).indices.size() / 3 * 3;
    }
    auto merged = std::make_shared<engine::Mesh>(name);
    engine::Mesh& out = *merged;
    out.vertices.resize(vertices);
    out.normals.resize(vertices);
    out.colors.resize(vertices);
    out.uv.resize(vertices);
    out.indices.resize(indices);
    size_t v = 0, t = 0;
    for (const Copy& copy : bucket.copies) {
        const engine::Mesh& mesh = copy.Version(far);
        const auto base = static_cast<std::uint32_t>(v);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(copy.pose)));
        for (size_t i = 0; i < mesh.vertices.size(); ++i, ++v) {
            out.vertices[v] = glm::vec3(copy.pose * glm::vec4(mesh.vertices[i], 1.0f));
            out.normals[v] = glm::normalize(normalMatrix * mesh.normals[i]);
            out.colors[v] = (mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i]) * copy.tint;
            out.uv[v] = mesh.uv.empty() ? glm::vec2(0.0f) : mesh.uv[i];
        }
        // A mirroring pose turns the winding inside out; flip it back.
        const bool mirrored = glm::determinant(glm::mat3(copy.pose)) < 0.0f;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            out.indices[t++] = base + mesh.indices[i];
            out.indices[t++] = base + mesh.indices[mirrored ? i + 2 : i + 1];
            out.indices[t++] = base + mesh.indices[mirrored ? i + 1 : i + 2];
        }
    }
    out.MarkModified();
    return merged;
}

void StaticBatch::Build(engine::Transform* parent, const std::string& name, bool castShadows) {
    // Jobs 2i and 2i + 1: bucket i's mesh and its far version.
    std::vector<const Bucket*> order;
    for (const auto& [key, bucket] : buckets_) order.push_back(&bucket);
    std::vector<engine::MeshPtr> meshes(2 * order.size());
    engine::ParallelFor(meshes.size(), [&](size_t job) {
        const Bucket& bucket = *order[job / 2];
        const bool far = job % 2 == 1;
        if (!far || bucket.hasFar) meshes[job] = Merge(bucket, bucket.material->name, far);
    });
    size_t index = 0;
    for (const auto& [key, bucket] : buckets_) {
        engine::GameObject* go = engine::GameObject::Create(name + "_" + std::to_string(index), parent);
        go->layer = std::get<1>(key);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = std::move(meshes[2 * index]);
        renderer->farMesh = std::move(meshes[2 * index + 1]);
        renderer->farDistance = farDistance_;
        renderer->material = bucket.material;
        renderer->castShadows = castShadows;
        ++index;
    }
    buckets_.clear();
    materials_.clear();
}

}  // namespace content
