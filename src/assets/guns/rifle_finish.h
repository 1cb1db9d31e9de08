// What each part of a rifle is made of, and how a gun's finish (wood, black, tan, camo, chrome)
// colours it. Part meshes carry their colour (with a baked sheen) in vertex colours; the
// materials add texture (wood grain, camouflage) and are made per rig, so a rig may change its
// own without touching another's.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "assets/guns/gun_defs.h"
#include "engine/render/material.h"

namespace content {

enum class PartRole { Furniture, Metal, Accent, Rubber, Glass, Glove, Sleeve, kCount };

struct RoleLook {
    glm::vec4 color{1.0f};  // vertex colour
    float sheen = 0.0f;     // see PartBuilder::Sheen
};

// The colour and sheen of each role for a gun.
std::array<RoleLook, static_cast<size_t>(PartRole::kCount)> RoleLooks(const GunModelDef& model);

// One material per role (textured furniture for wood and camo), named "<gunName>_<role>".
std::array<engine::MaterialPtr, static_cast<size_t>(PartRole::kCount)> RifleMaterials(const GunDef& gun);

}  // namespace content
