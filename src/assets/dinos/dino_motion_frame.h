// What one animation state decides at one moment, before the legs are solved: angles of the
// body axis and limbs, and where each planted foot goes. Shared by dino_motion.cpp (which turns
// it into a pose) and dino_poses.cpp (which writes it for each state).
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "assets/dinos/dino_motion.h"

namespace content {

struct LimbFrame {
    bool planted = true;           // legs: solved to put the foot at `step` from its rest place
    glm::vec3 step{0.0f};          // root space
    float footPitch = 0.0f;        // degrees; positive lifts the heel
    float toePitch = 0.0f;         // degrees; positive points the toes down
    std::array<glm::vec3, 4> swing{};  // not planted (arms, wings, limp or trailing legs): euler per bone
};

struct MotionFrame {
    glm::vec3 hipsMove{0.0f};
    glm::vec3 hips{0.0f}, spine{0.0f}, chest{0.0f};  // euler degrees (pitch, yaw, roll)
    glm::vec3 neck{0.0f};  // summed over the neck, spread evenly
    glm::vec3 head{0.0f};
    float jaw = 0.0f;      // opening, degrees
    glm::vec3 tail{0.0f};  // summed over the tail, spread evenly
    float tailSway = 0.0f;       // side-to-side wave, degrees per bone
    float tailWave = 0.0f;       // the wave's phase, cycles; runs down the tail
    std::vector<LimbFrame> limbs;  // as the rig's limbs
};

// The attack's moments (normalized time): the lunge at its furthest, then the jaws snapping shut.
inline constexpr float kStrikeTime = 0.55f;
inline constexpr float kBiteTime = 0.62f;
inline constexpr float kStrikeHeight = 1.1f;  // scene units: where the attack brings the snout down to

struct MotionSetup {
    const DinoRig& rig;
    Gait gait;
    float length;
    float bend;  // DinoMotion's bend for this state
};

// Fills `f` (limbs already sized) for a state at normalized time u.
void StateFrame(const MotionSetup& setup, DinoAnimState state, float u, MotionFrame& f);

}  // namespace content
