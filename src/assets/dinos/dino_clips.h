// A species' animation controller: one clip per state from its DinoMotion, and the int
// parameter "AnimCount" (0-6) selecting Idle, Walk, Run, Eat, Attack, Hurt, Death with a short
// cross-fade. Death plays once and holds its last pose, the body lying on the ground.
#pragma once

#include <array>
#include <memory>

#include "assets/dinos/dino_motion.h"
#include "engine/anim/animator_controller.h"

namespace content {

inline constexpr const char* kDinoAnimParameter = "AnimCount";
// Sent to the dinosaur's root at each bite of the attack (when bite events are on).
inline constexpr const char* kDinoBiteEvent = "DamagetoPlayer";

struct DinoAnimation {
    engine::ControllerPtr controller;
    std::array<std::shared_ptr<const DinoMotion>, kDinoAnimStateCount> motions;
};

DinoAnimation BuildDinoAnimation(std::shared_ptr<const DinoRig> rig, bool biteEvents);

}  // namespace content
