// Colliders made of triangle data: a mesh, and a terrain from a height field.
//
// Both are meant for scenery. A non-convex MeshCollider and a TerrainCollider never join a
// Rigidbody's dynamic shape: below a Rigidbody they only follow it (rays, triggers). A convex
// MeshCollider is the hull of its vertices and may be simulated.
#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    // The mesh is shared, never copied, and must not change while a collider uses it. A mesh
    // that fails TriangleMesh::Validate is refused with an error line naming the object.
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool value);

    void AppendWorldTriangles(TriangleMesh& out) const override;

private:
    detail::ShapeBuild BuildShape(glm::vec3 scale) const override;
    std::shared_ptr<const TriangleMesh> mesh_;
    bool convex_ = false;
};

// Heights on a regular grid in the object's local space: sample (x, z) stands at
// (x * spacingX, heights[z * samplesX + x], z * spacingZ), so the grid starts at the object's
// origin and spreads along +X and +Z.
struct HeightField {
    int samplesX = 0;  // [Limit: >= 2]
    int samplesZ = 0;  // [Limit: >= 2]
    float spacingX = 1.0f;  // scene units between samples [Limit: > 0]
    float spacingZ = 1.0f;
    std::vector<float> heights;

    float At(int x, int z) const { return heights[static_cast<size_t>(z) * samplesX + x]; }
    // Empty when the field is usable; otherwise what is wrong with it.
    std::string Validate() const;
};

class TerrainCollider : public Collider {
public:
    const std::shared_ptr<const HeightField>& heightField() const { return field_; }
    // Shared, never copied, and must not change while in use. A field that fails
    // HeightField::Validate is refused with an error line naming the object.
    void SetHeightField(std::shared_ptr<const HeightField> field);

    void AppendWorldTriangles(TriangleMesh& out) const override;

private:
    detail::ShapeBuild BuildShape(glm::vec3 scale) const override;
    std::shared_ptr<const HeightField> field_;
};

}  // namespace engine
