// A height-field terrain sampled from a height function: one collider for physics and
// navigation, drawn as chunks of mesh that follow the collider's triangles exactly, and a
// height query on those same triangles for placing things on the ground.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "assets/world/grid_chunks.h"
#include "engine/core/game_object.h"
#include "engine/physics/mesh_colliders.h"
#include "engine/render/material.h"

namespace content {

using HeightFunction = std::function<float(float x, float z)>;

class Terrain {
public:
    // Samples `height` every `spacing` units over [areaMin, areaMax] (x, z), both ends included,
    // on all cores: `height` must be safe to call from several threads.
    Terrain(glm::vec2 areaMin, glm::vec2 areaMax, float spacing, const HeightFunction& height);

    // Height of the surface at (x, z) on the collider's triangles; outside the area, the height
    // at the nearest point of its edge.
    float HeightAt(float x, float z) const;
    glm::vec3 NormalAt(float x, float z) const;  // unit, from the same triangles
    bool Contains(float x, float z) const;

    glm::vec2 areaMin() const { return min_; }
    glm::vec2 areaMax() const { return max_; }
    const std::shared_ptr<const engine::HeightField>& field() const { return field_; }

    // An object "Terrain" at the area's corner with a TerrainCollider of the field.
    engine::TerrainCollider* AddCollider(engine::Transform* parent) const;
    // The drawn surface as chunks (objects "<name>_<i>") laid out by `style` (its cells are this
    // terrain's samples); no shadows cast. `color` is called from several threads at once.
    void AddMeshes(engine::Transform* parent, const std::string& name, const GroundColorFunction& color,
                   const engine::MaterialPtr& material, const GridChunkStyle& style = {}) const;

private:
    float Sample(int x, int z) const { return field_->At(x, z); }

    glm::vec2 min_, max_;
    float spacing_;
    std::shared_ptr<const engine::HeightField> field_;
};

}  // namespace content
