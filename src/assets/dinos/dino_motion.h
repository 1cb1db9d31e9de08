// Procedural body motion of a species in each animation state, as a pure function of normalized
// clip time: the hips' offset and every bone's local rotation. Legs are placed by inverse
// kinematics: feet stay planted while the body moves, and in the gaits they step on a cycle
// timed to the species' speed so that a dinosaur moving at its walk or run speed does not slide.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "assets/dinos/dino_rig.h"

namespace content {

// The controller's int "AnimCount" selects the state of that number.
enum class DinoAnimState { Idle = 0, Walk, Run, Eat, Attack, Hurt, Death };
inline constexpr int kDinoAnimStateCount = 7;
const char* DinoAnimStateName(DinoAnimState state);

struct DinoPose {
    glm::vec3 hipsOffset{0.0f};    // from the hips' rest position, root space
    std::vector<glm::quat> local;  // per rig bone, its local rotation (rest is identity)
};

// Stepping figures of a gait.
struct Gait {
    float stride = 1.0f;  // distance a planted foot travels under the body per cycle
    float duty = 0.6f;    // fraction of the cycle a foot is on the ground
    float lift = 0.1f;    // foot height at mid-swing
    float length = 1.0f;  // cycle, seconds: stride / (speed x duty)
};
Gait GaitFor(const DinoRig& rig, bool run);

class DinoMotion {
public:
    DinoMotion(std::shared_ptr<const DinoRig> rig, DinoAnimState state);

    DinoAnimState state() const { return state_; }
    float length() const { return length_; }  // seconds
    bool loops() const { return state_ != DinoAnimState::Death; }
    // Normalized time at which the attack's jaws close (the bite); 0 for other states.
    float biteTime() const;
    const DinoRig& rig() const { return *rig_; }

    // The pose at normalized time u; the last result is kept, so the clip's tracks (one per
    // bone) sampling the same time compute it once.
    const DinoPose& At(float u) const;
    void Compute(float u, DinoPose& out) const;

private:
    struct Body;  // torso, neck, head and tail angles of one moment
    void Torso(float u, Body& b) const;
    void Legs(float u, const Body& b, DinoPose& out) const;
    void Arms(float u, DinoPose& out) const;
    void Wings(float u, DinoPose& out) const;

    std::shared_ptr<const DinoRig> rig_;
    DinoAnimState state_;
    float length_ = 1.0f;
    Gait gait_;
    // How far the body bends its head down (0 upright; see Bend in dino_poses.cpp): solved so that
    // the snout meets the ground to feed, and comes down to a standing man's chest in the attack.
    float bend_ = 0.0f;
    mutable float cachedU_ = -1.0f;
    mutable DinoPose cache_;
};

// Root-space joint positions of a pose, by rig bone (forward kinematics).
std::vector<glm::vec3> PoseJoints(const DinoRig& rig, const DinoPose& pose);
// Where a point carried by `bone` (given at rest, root space) is in a pose.
glm::vec3 PosePoint(const DinoRig& rig, const DinoPose& pose, int bone, glm::vec3 restPoint);
inline glm::vec3 PoseSnout(const DinoRig& rig, const DinoPose& pose) { return PosePoint(rig, pose, rig.head, rig.snoutTip); }

}  // namespace content
