// Decals: flat marks (bullet holes, blood) lying on a surface.
//
// A decal is a square of `size` units in its object's local XZ plane, so the object's up axis
// is the surface normal; it is drawn just above the surface, blended over it. Parent the
// object to what it was put on and it moves with it (SpawnDecal does both).
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class Decal final : public Component {
public:
    MaterialPtr material;  // AlphaBlended (or Additive); a material without texture draws a soft spot
    float size = 0.25f;    // scene units
    float rotation = 0.0f; // degrees about the normal

    void OnEnable() override;
    void OnDisable() override;
};

// A new object named `name` at `point`, its up axis along `normal`, parented (keeping its world
// pose) to `parent` when one is given, carrying a Decal.
Decal* SpawnDecal(MaterialPtr material, glm::vec3 point, glm::vec3 normal, Transform* parent, float size,
                  std::string name = "Decal");

}  // namespace engine
