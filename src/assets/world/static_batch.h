// Merges many placed copies of small meshes into a few big ones: one mesh per material, layer
// and square cell of the ground, so a forest of thousands of props costs a few dozen draws and
// the cells still cull by distance and view.
//
//   StaticBatch trees(100.0f);
//   trees.Add(*pine, pose, foliage);
//   trees.Build(parent, "Trees");
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

class StaticBatch {
public:
    // Cells of `cellSize` units; buckets that hold far versions of their meshes draw them beyond
    // `farDistance` from the camera (see MeshRenderer::levels). With `distantDistance` above 0,
    // every bucket draws from there coarse stand-ins (SimplifyMesh) of the far versions of its
    // copies at least kDistantMinSize across, and nothing of the smaller ones.
    explicit StaticBatch(float cellSize, float farDistance = 0.0f, float distantDistance = 0.0f)
        : cellSize_(cellSize), farDistance_(farDistance), distantDistance_(distantDistance) {}

    static constexpr float kDistantMinSize = 3.6f;
    // The coarse stand-in the distant version draws for `mesh`.
    static engine::MeshPtr DistantVersion(const engine::Mesh& mesh);

    // Places a copy of `mesh` posed by `pose` (world space), its vertex colours multiplied by
    // `tint`; `far`, when given, is a simpler version of it for far away, and `distant` its
    // distant stand-in (else DistantVersion of the far one; a mesh without triangles: not drawn
    // that far away). Only recorded: the meshes must live until Build.
    void Add(const engine::Mesh& mesh, const glm::mat4& pose, const engine::MaterialPtr& material, int layer = 0,
             glm::vec4 tint = glm::vec4(1.0f), const engine::Mesh* far = nullptr, const engine::Mesh* distant = nullptr);
    // Merges the copies, bucket by bucket on all cores, into one object per filled bucket under
    // `parent`, named "<name>_<n>", on its layer; then empty. Given `sources` (what keeps the
    // copied meshes alive), a bucket's versions but its coarsest are merged only while a camera
    // may draw them (NearVersions on `parent`); without, every version is merged now.
    void Build(engine::Transform* parent, const std::string& name, bool castShadows = true, std::shared_ptr<const void> sources = nullptr);

private:
    // Material (in order of first use, so the objects come out the same every run), layer, cell x, z.
    using Key = std::tuple<int, int, int, int>;
    enum class Version { Near, Far, Distant };
    struct Copy {
        const engine::Mesh* mesh;
        const engine::Mesh* far;
        const engine::Mesh* distant;  // null: not drawn that far away
        glm::mat4 pose;
        glm::vec4 tint;

        const engine::Mesh* Of(Version v) const {
            if (v == Version::Distant) return distant;
            return v == Version::Far && far ? far : mesh;
        }
    };
    struct Bucket {
        engine::MaterialPtr material;
        std::vector<Copy> copies;
        bool hasFar = false;
    };

    static engine::MeshPtr Merge(const Bucket& bucket, const std::string& name, Version version);
    const engine::Mesh* Distant(const engine::Mesh& mesh);

    float cellSize_, farDistance_, distantDistance_;
    std::map<const engine::Mesh*, engine::MeshPtr> distant_;  // coarse stand-ins by source mesh
    std::vector<engine::Material*> materials_;
    std::map<Key, Bucket> buckets_;
};

}  // namespace content
