// The skeleton layout of a species: named joints at rest in the dinosaur root's space, a parent
// for each, and the chains (spine, neck, tail, limbs) that the body mesh and the clips work on.
//
// Every bone rests with an identity rotation, so clips' euler offsets are in the root's axes:
// X pitches (nose down, a foot back), Y yaws (nose to the right), Z rolls (the back to the left).
// The ground is y = 0 for walkers; a flier's hips are the root's origin.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "assets/dinos/dino_kinds.h"

namespace content {

enum class LimbKind { HindLeg, FrontLeg, Arm, Wing };

struct RigBone {
    std::string name;
    int parent = -1;       // -1: a child of the dinosaur's root
    glm::vec3 position{};  // joint at rest, root space
};

// Up to four joints from the body outward: hip, knee, ankle, ball of the foot (legs); shoulder,
// elbow, wrist (arms and wings). `tip` is the end of the last bone.
struct RigLimb {
    LimbKind kind = LimbKind::HindLeg;
    int side = -1;                  // -1 left, +1 right
    std::array<int, 4> bones{-1, -1, -1, -1};
    glm::vec3 tip{};
    glm::vec3 pole{0, 0, 1};        // where the knee or elbow bends
    float radius = 0.1f;            // at the top of the limb
};

struct DinoRig {
    const DinoSpecies* species = nullptr;
    std::vector<RigBone> bones;
    int hips = -1, spine = -1, chest = -1, head = -1, jaw = -1;
    std::vector<int> neck, tail;
    std::vector<RigLimb> limbs;
    glm::vec3 snoutTip{}, jawTip{}, tailTip{};
    // Sizes in scene units.
    float torsoHalfWidth = 0, torsoHalfHeight = 0;
    float headLength = 0, headHalfHeight = 0, headHalfWidth = 0;
    float neckBaseRadius = 0, neckTopRadius = 0, tailBaseRadius = 0;

    const glm::vec3& Rest(int bone) const { return bones[bone].position; }
    // Rest offset of a bone from its parent (the bone's local position at rest).
    glm::vec3 LocalRest(int bone) const;
    int Find(std::string_view name) const;  // -1 when absent
    int Count(LimbKind kind) const;
};

DinoRig BuildDinoRig(const DinoSpecies& species);

// The knee (or elbow) of a two-bone chain of lengths a and b from `root` reaching for `target`,
// bent toward `pole`. A target out of reach is met as nearly as the chain allows.
glm::vec3 SolveKnee(glm::vec3 root, glm::vec3 target, float a, float b, glm::vec3 pole);

}  // namespace content
