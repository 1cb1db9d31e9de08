// What the assault levels give the player to protect, built by code: each stands on its origin
// (y 0 is the ground) and faces +Z.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

// The lit, vertex-coloured material they are all drawn with.
const engine::MaterialPtr& ProtectedPropMaterial();
// A child of `parent` drawing `mesh` with it.
engine::GameObject* AddDrawnPart(const char* name, engine::Transform* parent, const engine::MeshPtr& mesh);

// An army supply truck: 6.4 long (along Z), 2.5 wide, 3 tall.
engine::MeshPtr SupplyTruckMesh();
inline constexpr glm::vec3 kSupplyTruckSize{2.5f, 3.0f, 6.4f};

// A camp generator on a skid: 2.2 long, 1.2 wide, 1.6 tall with its exhaust.
engine::MeshPtr GeneratorMesh();
inline constexpr glm::vec3 kGeneratorSize{1.2f, 1.4f, 2.2f};
// Its cooling fan's blades, flat about their hub, spun by the scene in the well on its roof at
// kGeneratorFanAt.
engine::MeshPtr GeneratorFanMesh();
inline constexpr glm::vec3 kGeneratorFanAt{-0.1f, 1.3f, 0.4f};

// A park ranger, 1.8 tall, of rigid parts under one bone "Body" at his feet, created under
// `owner`, and an Animator on `owner` whose Int "Animval" set to 100 plays his death (he falls
// backward); otherwise he stands and looks about.
void BuildRanger(engine::GameObject* owner);
inline constexpr float kRangerHeight = 1.8f;
inline constexpr int kRangerDeathValue = 100;

}  // namespace content
