#include "assets/world/static_batch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/world/near_versions.h"
#include "engine/core/parallel.h"
#include "engine/render/mesh_simplify.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace content {

void StaticBatch::Add(const engine::Mesh& mesh, const glm::mat4& pose, const engine::MaterialPtr& material, int layer,
                      glm::vec4 tint, const engine::Mesh* far, const engine::Mesh* distant) {
    const glm::vec3 at(pose[3]);
    auto known = std::find(materials_.begin(), materials_.end(), material.get());
    if (known == materials_.end()) known = materials_.insert(materials_.end(), material.get());
    const Key key{static_cast<int>(known - materials_.begin()), layer, static_cast<int>(std::floor(at.x / cellSize_)),
                  static_cast<int>(std::floor(at.z / cellSize_))};
    Bucket& bucket = buckets_[key];
    if (!bucket.material) bucket.material = material;
    const engine::Mesh* standIn = nullptr;
    if (distantDistance_ > 0.0f) {
        // The copy's own size, not its turned box's: a bush turned by 45 degrees is no bigger.
        const float scale = std::max({glm::length(glm::vec3(pose[0])), glm::length(glm::vec3(pose[1])), glm::length(glm::vec3(pose[2]))});
        const glm::vec3 size = 2.0f * mesh.bounds().extents * scale;
        if (std::max({size.x, size.y, size.z}) >= kDistantMinSize) standIn = distant ? distant : Distant(far ? *far : mesh);
    }
    bucket.copies.push_back({&mesh, far, standIn, pose, tint});
    bucket.hasFar = bucket.hasFar || far;
}

namespace {
float SurfaceArea(const engine::Mesh& mesh) {
    float area = 0.0f;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]], c = mesh.vertices[mesh.indices[t + 2]];
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}
}  // namespace

// A quarter of the mesh's longest side per cluster keeps a tree's tiers and a rock's lumps as
// outlines of a few pixels, which is all they are that far away. Thin parts (a cactus's trunk,
// an arch's span) collapse into slivers at that size: the clusters halve until most of the
// surface is kept.
engine::MeshPtr StaticBatch::DistantVersion(const engine::Mesh& mesh) {
    constexpr float kKeptSurface = 0.7f;
    constexpr int kTries = 4;
    const glm::vec3 size = 2.0f * mesh.bounds().extents;
    const float area = SurfaceArea(mesh);
    float cell = std::max({size.x, size.y, size.z}) / 4.0f;
    engine::MeshPtr coarse;
    for (int i = 0; i < kTries; ++i, cell *= 0.5f) {
        coarse = engine::SimplifyMesh(mesh, cell);
        if (SurfaceArea(*coarse) >= kKeptSurface * area) break;
    }
    return coarse;
}

const engine::Mesh* StaticBatch::Distant(const engine::Mesh& mesh) {
    engine::MeshPtr& coarse = distant_[&mesh];
    if (!coarse) coarse = DistantVersion(mesh);
    return coarse.get();
}

engine::MeshPtr StaticBatch::Merge(const Bucket& bucket, const std::string& name, Version version) {
    size_t vertices = 0, indices = 0;
    for (const Copy& copy : bucket.copies) {
        if (const engine::Mesh* mesh = copy.Of(version)) {
            vertices += mesh->vertices.size();
            indices += mesh->indices.size() / 3 * 3;
        }
    }
    auto merged = std::make_shared<engine::Mesh>(name);
    engine::Mesh& out = *merged;
    out.drawOnly = true;  // only this batch's renderers hold it
    out.vertices.resize(vertices);
    out.normals.resize(vertices);
    out.colors.resize(vertices);
    out.uv.resize(vertices);
    out.indices.resize(indices);
    size_t v = 0, t = 0;
    for (const Copy& copy : bucket.copies) {
        if (!copy.Of(version)) continue;
        const engine::Mesh& mesh = *copy.Of(version);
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

namespace {
// The box that holds the copies' meshes whichever way they are turned.
template <class Copies>
engine::Bounds CopiesBounds(const Copies& copies) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto& copy : copies) {
        const engine::Bounds& b = copy.mesh->bounds();
        const float scale = std::max({glm::length(glm::vec3(copy.pose[0])), glm::length(glm::vec3(copy.pose[1])), glm::length(glm::vec3(copy.pose[2]))});
        const glm::vec3 center(copy.pose * glm::vec4(b.center, 1.0f));
        const glm::vec3 reach(glm::length(b.extents) * scale);
        lo = glm::min(lo, center - reach);
        hi = glm::max(hi, center + reach);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
}  // namespace

// Buckets are merged a group at a time, and each group is handed to the renderer before the next
// is merged: a draw-only mesh gives its arrays up once uploaded, so only one group's merged
// arrays are alive at once instead of the whole level's.
void StaticBatch::Build(engine::Transform* parent, const std::string& name, bool castShadows, std::shared_ptr<const void> sources) {
    constexpr size_t kBucketsPerGroup = 16;
    NearVersions* onDemand = sources ? &NearVersions::On(parent) : nullptr;
    // A bucket's versions, finest first; on demand, all but the coarsest of several wait.
    auto versionsOf = [this](const Bucket& bucket) {
        std::vector<Version> versions{Version::Near};
        if (bucket.hasFar) versions.push_back(Version::Far);
        if (distantDistance_ > 0.0f) versions.push_back(Version::Distant);
        return versions;
    };
    auto mergedNow = [&](const Bucket& bucket, Version version) {
        const std::vector<Version> versions = versionsOf(bucket);
        if (std::find(versions.begin(), versions.end(), version) == versions.end()) return false;
        return !onDemand || (versions.size() > 1 && version == versions.back());
    };
    std::vector<std::pair<const Key*, Bucket*>> order;
    for (auto& [key, bucket] : buckets_) order.emplace_back(&key, &bucket);
    for (size_t first = 0; first < order.size(); first += kBucketsPerGroup) {
        const size_t count = std::min(kBucketsPerGroup, order.size() - first);
        // Jobs 3i, 3i + 1 and 3i + 2: the group's bucket i's mesh, its far and its distant version.
        std::vector<engine::MeshPtr> meshes(3 * count);
        engine::ParallelFor(meshes.size(), [&](size_t job) {
            const Bucket& bucket = *order[first + job / 3].second;
            const auto version = static_cast<Version>(job % 3);
            if (mergedNow(bucket, version)) meshes[job] = Merge(bucket, bucket.material->name, version);
        });
        std::vector<const engine::Mesh*> made;
        for (const engine::MeshPtr& mesh : meshes) {
            if (mesh) made.push_back(mesh.get());
        }
        for (size_t i = 0; i < count; ++i) {
            auto& [key, bucket] = order[first + i];
            const size_t index = first + i;
            engine::GameObject* go = engine::GameObject::Create(name + "_" + std::to_string(index), parent);
            go->layer = std::get<1>(*key);
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->material = bucket->material;
            renderer->castShadows = castShadows;
            const std::vector<Version> versions = versionsOf(*bucket);
            for (size_t v = 1; v < versions.size(); ++v)
                renderer->levels.push_back({nullptr, versions[v] == Version::Far ? farDistance_ : distantDistance_});
            if (!onDemand) {
                renderer->mesh = std::move(meshes[3 * i]);
                for (size_t v = 1; v < versions.size(); ++v) renderer->levels[v - 1].mesh = std::move(meshes[3 * i + static_cast<size_t>(versions[v])]);
                continue;
            }
            auto kept = std::make_shared<Bucket>();
            kept->material = bucket->material;
            kept->copies = std::move(bucket->copies);
            for (Copy& copy : kept->copies) copy.distant = nullptr;  // the stand-ins are merged now or never
            NearVersions::Cell cell{renderer, {}, CopiesBounds(kept->copies)};
            for (Version version : versions) {
                NearVersions::Version& held = cell.versions.emplace_back();
                if (engine::MeshPtr& now = meshes[3 * i + static_cast<size_t>(version)]) held.mesh = std::move(now);
                else held.make = [kept, sources, version] { return Merge(*kept, kept->material->name, version); };
            }
            onDemand->Add(std::move(cell));
        }
        if (engine::RenderSystem* render = engine::RenderSystem::instance) render->Upload(made);
    }
    buckets_.clear();
    materials_.clear();
    distant_.clear();
    if (onDemand) onDemand->Refresh();
}

}  // namespace content
