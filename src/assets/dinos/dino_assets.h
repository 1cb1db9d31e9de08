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
    engine::MeshPtr midBody;  // lighter stand-ins, skinned by the same bones (dino_templates.cpp)
    engine::MeshPtr farBody;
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
// The path distance at which an attack begins: the species' figure, or when that is 0, where
// the charge must start to brake so that the dinosaur stands facing the player with its jaws,
// all through the attack, kStrikeClearance short of the player's eye and at most
// kJawsMostBelowView below a level view: the whole bite stays in front of the camera, never
// inside its near plane or under the view.
float AttackReach(const DinoAssets& assets);
inline constexpr float kStrikeClearance = 1.2f;    // scene units
inline constexpr float kJawsMostBelowView = 18.0f;  // degrees (the view's lower edge is 32.5 below)
// The agent's acceleration, which is also its braking: a charge at full speed stops within a
// third of a second, over a sixth of its run speed in scene units.
float AgentAcceleration(const DinoSpecies& species);

// Colliders (body, head), organs, weak points and the bite trigger, on the built bones (as the
// rig lists them); fills those fields of `parts`.
void AddDinoHitParts(const DinoAssets& assets, const std::vector<engine::Transform*>& bones, DinoParts& parts);

// The blood burst and blood projector templates (dino_blood.cpp).
void RegisterBloodTemplates();

}  // namespace content
