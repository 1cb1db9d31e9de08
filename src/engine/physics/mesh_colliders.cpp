/*
 * Turns triangle meshes and height fields into Bullet shapes for physics and into world-space
 * triangles for other users. The setters validate new data before storing it and then call
 * ShapeChanged; BuildShape relies on that validation and takes the scale as an argument. Concave
 * shapes read the shared vertex, index or height arrays in place, so each ShapeBuild also holds a
 * reference to its source data, while a convex hull carries its own points.
 */
#include "engine/physics/mesh_colliders.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/physics/detail/bt_convert.h"
#include "engine/physics/detail/shape_build.h"

namespace engine {

// [SECTION] mesh

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    // Null is accepted and leaves the collider without a shape. A refused mesh changes nothing:
    // the former one stays in use.
    if (mesh) {
        if (std::string problem = mesh->Validate(); !problem.empty()) {
            Debug::LogError("---- Physics: mesh refused for the MeshCollider on '" + name() + "': " + problem);
            return;
        }
    }
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value) {
    convex_ = value;
    ShapeChanged();
}

detail::ShapeBuild MeshCollider::BuildShape(glm::vec3 scale) const {
    detail::ShapeBuild build;
    if (!mesh_ || mesh_->triangleCount() == 0) return build;
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The scale is baked into the points, so the hull needs no scaling wrapper. Passing false
        // puts off the bounds update, which then runs once after the loop instead of once per
        // point.
        for (glm::vec3 v : mesh_->vertices) hull->addPoint(detail::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        build.shape = std::move(hull);
        return build;
    }
    // Only pointers and strides are recorded here; no triangle is copied. The strides describe
    // three 32-bit indices per triangle and one tightly packed vec3 per vertex.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh_->triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(mesh_->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    auto array = std::make_unique<btTriangleIndexVertexArray>();
    array->addIndexedMesh(part, PHY_INTEGER);
    auto bvh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    // The tree reads the array and the array reads the mesh, so all of them must live as long as
    // the shape. Sharing mesh_ keeps the triangles alive even after SetMesh replaces it.
    build.data = mesh_;
    build.mesh = std::move(array);
    build.concave = true;
    if (scale == glm::vec3(1.0f)) {
        build.shape = std::move(bvh);
    } else {
        // The tree stays unscaled and the wrapper applies the scale. The wrapper only points at
        // the tree, so base takes ownership, and bvh.get() must be read before the move.
        build.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), detail::ToBt(scale));
        build.base = std::move(bvh);
    }
    return build;
}

void MeshCollider::AppendWorldTriangles(TriangleMesh& out) const {
    // Appends the source triangles even when convex_ is set, not the hull's surface.
    if (mesh_) out.Append(*mesh_, transform()->localToWorldMatrix());
}

// [SECTION] terrain

std::string HeightField::Validate() const {
    if (samplesX < 2 || samplesZ < 2) {
        return "needs at least 2 x 2 samples; has " + std::to_string(samplesX) + " x " + std::to_string(samplesZ);
    }
    const size_t expected = static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ);
    if (heights.size() != expected) {
        return "has " + std::to_string(heights.size()) + " heights for " + std::to_string(expected) + " samples";
    }
    // The negated comparison also refuses NaN, which fails every ordering test; infinity passes it
    // and needs the isfinite checks.
    if (!(spacingX > 0.0f) || !(spacingZ > 0.0f) || !std::isfinite(spacingX) || !std::isfinite(spacingZ)) {
        return "spacing must be positive";
    }
    for (size_t i = 0; i < heights.size(); ++i) {
        if (!std::isfinite(heights[i])) return "height " + std::to_string(i) + " is not finite";
    }
    return {};
}

void TerrainCollider::SetHeightField(std::shared_ptr<const HeightField> field) {
    if (field) {
        if (std::string problem = field->Validate(); !problem.empty()) {
            Debug::LogError("---- Physics: height field refused for the TerrainCollider on '" + name() + "': " + problem);
            return;
        }
    }
    field_ = std::move(field);
    ShapeChanged();
}

detail::ShapeBuild TerrainCollider::BuildShape(glm::vec3 scale) const {
    detail::ShapeBuild build;
    if (!field_) return build;
    const HeightField& f = *field_;
    // Validate guarantees at least four heights, so both iterators can be dereferenced.
    const auto [lo, hi] = std::minmax_element(f.heights.begin(), f.heights.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(f.samplesX, f.samplesZ, f.heights.data(), *lo, *hi, 1, false);
    // Bullet places samples one unit apart, so the spacing goes into the scaling together with the
    // object's scale.
    shape->setLocalScaling(btVector3(f.spacingX * scale.x, scale.y, f.spacingZ * scale.z));
    shape->buildAccelerator();
    // Bullet centres the field on its bounds; ours starts at the object's origin.
    build.offset = glm::vec3(0.5f * (f.samplesX - 1) * f.spacingX, 0.5f * (*lo + *hi), 0.5f * (f.samplesZ - 1) * f.spacingZ) * scale;
    build.shape = std::move(shape);
    build.data = field_;
    build.concave = true;
    return build;
}

void TerrainCollider::AppendWorldTriangles(TriangleMesh& out) const {
    if (!field_) return;
    const HeightField& f = *field_;
    const glm::mat4 toWorld = transform()->localToWorldMatrix();
    const size_t vertexBase = out.vertices.size(), indexBase = out.indices.size();
    const auto base = static_cast<std::uint32_t>(vertexBase);
    const auto width = static_cast<std::uint32_t>(f.samplesX);
    const size_t cellsPerRow = static_cast<size_t>(f.samplesX - 1);
    // Both arrays reach their full size before the jobs start, because a reallocation would
    // invalidate the pointers they write through. A field of 3 x 2 samples adds 6 vertices and 6 *
    // 2 * 1 = 12 indices.
    out.vertices.resize(vertexBase + f.heights.size());
    out.indices.resize(indexBase + 6 * cellsPerRow * static_cast<size_t>(f.samplesZ - 1));
    // A row of samples and the row of cells above it per job; each writes only its own slots.
    ParallelFor(static_cast<size_t>(f.samplesZ), [&](size_t row) {
        const int z = static_cast<int>(row);
        glm::vec3* vertex = out.vertices.data() + vertexBase + row * width;
        for (int x = 0; x < f.samplesX; ++x) vertex[x] = glm::vec3(toWorld * glm::vec4(x * f.spacingX, f.At(x, z), z * f.spacingZ, 1.0f));
        // The last row of samples has vertices but starts no cells.
        if (z + 1 == f.samplesZ) return;
        // The same split as the physics shape: each cell along its (x+1, z)-(x, z+1) diagonal.
        std::uint32_t* index = out.indices.data() + indexBase + 6 * cellsPerRow * row;
        for (std::uint32_t x = 0; x + 1 < width; ++x, index += 6) {
            const std::uint32_t v = base + static_cast<std::uint32_t>(z) * width + x;
            // Both triangles wind so that they face +Y in the terrain's own axes. With base 0,
            // width 5, z 1 and x 2, v is 7 and the cell is {7, 12, 8, 8, 12, 13}.
            const std::uint32_t cell[6] = {v, v + width, v + 1, v + 1, v + width, v + width + 1};
            std::copy(cell, cell + 6, index);
        }
    });
}

}  // namespace engine
