// What every dinosaur of one species shares: rig, body mesh, clips, materials, organ and
// weak-point meshes. Made once, on the species' first instantiation.
#pragma once

#include <memory>
#include <vector>

#include "assets/dinos/dino_body.h"
#include "assets/dinos/dino_clips.h"
#include "assets/dinos/dino_templates.h"
#include "engine/core/transform.h"

namespace content {

struct DinoAssets {
    const DinoSpecies* species = nullptr;
    std::shared_ptr<const DinoRig> rig;
    engine::MeshPtr body;
    DinoTrunk trunk;
    DinoAnimation anim;
    engine::MaterialPtr normal, xray;
    engine::MeshPtr brain, heart, lungs, weakPoint;
    engine::MaterialPtr organMaterial, weakPointMaterial;
    float attackReach = 0.0f;
};

std::shared_ptr<const DinoAssets> MakeDinoAssets(const DinoSpecies& species, bool biteEvents);

// The biting trigger: a sphere on the head bone, inside the head's capsule, toward the snout.
struct BiteSphere {
    glm::vec3 center;  // at rest, root space
    float radius;
};
BiteSphere BiteSphereOf(const DinoRig& rig);
// The path distance at which an attack begins: the species' figure, or when that is 0, the
// reach of the jaws at rest plus 60 % of the lunge (so the bite goes into a player standing there).
float AttackReach(const DinoAssets& assets);

// Colliders (body, head), organs, weak points and the bite trigger, on the built bones (as the
// rig lists them); fills those fields of `parts`.
void AddDinoHitParts(const DinoAssets& assets, const std::vector<engine::Transform*>& bones, DinoParts& parts);

// The blood burst and blood projector templates (dino_blood.cpp).
void RegisterBloodTemplates();

}  // namespace content
