// The skinned body mesh of a species, generated from its rig: one lofted trunk from the tail tip
// through the back and neck to the snout, a lower jaw, limbs, wing membranes, and the features
// (horns, frill, plates, sail, crest, armour, teeth, claws, eyes). Vertex colours carry the skin
// and its pattern; the mesh is in the root's space, its bones are the rig's bones by index.
#pragma once

#include <vector>

#include "assets/dinos/dino_rig.h"
#include "assets/dinos/skin_writer.h"
#include "engine/render/mesh.h"

namespace content {

// The trunk's rings from the tail tip (along 0) to the snout tip, with the arc length at which
// the main joints sit.
struct DinoTrunk {
    std::vector<LoftRing> rings;
    float hips = 0, chest = 0, neck = 0, head = 0, end = 0;
};

struct SurfacePoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0, 1, 0};
    BoneWeights weights;
    int bone = 0;  // the heaviest bone there
};

// The trunk's surface at arc length `along`, at `angle` degrees round the ring (90: the top,
// 0: the right side, 180: the left, 270: the belly).
SurfacePoint TrunkSurface(const DinoTrunk& trunk, float along, float angle);

struct DinoBodyMesh {
    engine::MeshPtr mesh;
    DinoTrunk trunk;
};

// How finely a body is made. The full body is what a player sees up close; a dinosaur drawn a
// few dozen pixels long keeps its outline with fewer rings and sides and without the features
// under a pixel there (eyes, teeth, claws).
struct DinoBodyDetail {
    float ringsPerLength = 1.0f;  // of the full body's rings along the trunk, jaw and limbs
    int trunkSides = 14, jawSides = 10, limbSides = 8;
    bool smallFeatures = true;
};
inline constexpr DinoBodyDetail kLightDinoBody{0.4f, 8, 6, 5, false};

DinoBodyMesh BuildDinoBody(const DinoRig& rig, const DinoBodyDetail& detail = {});

// [SECTION] shared by the body parts
// Alpha is gloss (the skin material's highlight): wet eyes and mouth, polished horn and claw,
// dull hide.
namespace skin {
inline constexpr float kHideGloss = 0.3f;
inline const glm::vec4 kBone{0.88f, 0.84f, 0.72f, 0.55f};   // horns, teeth
inline const glm::vec4 kClaw{0.18f, 0.16f, 0.13f, 0.7f};
inline const glm::vec4 kBeak{0.36f, 0.31f, 0.25f, 0.6f};  // horn: beaks and blunt nails
inline const glm::vec4 kMouth{0.45f, 0.12f, 0.12f, 0.9f};
inline const glm::vec4 kIris{0.85f, 0.62f, 0.18f, 1.0f};
inline const glm::vec4 kPupil{0.04f, 0.03f, 0.02f, 1.0f};
// Whole tiles of the species' hide round a tube of `radius`.
float TilesAround(const DinoSpecies& s, float radius);
// The skin at a point: back or belly by `topness` (1 on top, -1 underneath), the species'
// pattern by arc length along the body.
glm::vec4 Color(const DinoSpecies& s, float along, float topness, glm::vec3 position);
}  // namespace skin

// Horns, frill, plates, sail, crest and armour, and with `small` teeth, claws and eyes
// (dino_features.cpp).
void AddDinoFeatures(SkinWriter& out, const DinoRig& rig, const DinoTrunk& trunk, bool small = true);

}  // namespace content
