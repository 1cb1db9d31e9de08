// The player's hands on a rifle: gloved hands on the pistol grip and under the forend, with
// sleeved forearms running back out of view. One skinned mesh over four bones (see
// RifleDesign::kHandBones), so the clips can take the left hand to the magazine and the right
// to the bolt.
#pragma once

#include <array>

#include "assets/guns/rifle_design.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace content {

// Fills design.hands and design.wrists from the design's grip and forend.
void ShapeHands(RifleDesign& design);

struct RifleHands {
    engine::GameObject* hands = nullptr;           // "Hands", with the skinned renderer
    std::array<engine::Transform*, 4> bones{};     // in kHandBones order
};

// Builds the bones and the skinned renderer under `model` (gun space), all on `layer`.
RifleHands InstantiateHands(const RifleDesign& design, engine::Transform* model, int layer, engine::MaterialPtr material);

}  // namespace content
