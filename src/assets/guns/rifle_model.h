// A rifle's scene objects, made from its design: one object per part, each with a mesh renderer
// and its role's material, under one "Model" object at gun space's origin.
#pragma once

#include <array>
#include <vector>

#include "assets/guns/rifle_design.h"
#include "engine/core/game_object.h"

namespace content {

struct RifleModel {
    engine::GameObject* model = nullptr;           // the parts' parent
    std::vector<engine::GameObject*> parts;        // every part, in design order
    engine::GameObject* magazine = nullptr;        // "Magazine" (its trim plate is its child)
    engine::GameObject* bolt = nullptr;            // "Bolt": bolt or charging handle
    std::array<engine::MaterialPtr, static_cast<size_t>(PartRole::kCount)> materials;
};

// Builds the parts under `parent` (at its origin, gun space = the parent's space), every object
// on `layer`.
RifleModel InstantiateRifle(const RifleDesign& design, const GunDef& gun, engine::Transform* parent, int layer);

}  // namespace content
