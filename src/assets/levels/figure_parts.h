// Solids for the people of the levels (the ranger, the campers), written into a PartBuilder in
// a figure's own axes: y up, +z the way it faces, metres. Each part starts at the joint it
// turns about, so an articulated figure can build one mesh per part.
#pragma once

#include <span>

#include <glm/glm.hpp>

#include "assets/guns/part_builder.h"

namespace content {

// A solid of revolution standing on `base` (rings: height above it, radius), flattened front
// to back by `depth`.
void FigureUpright(PartBuilder& b, glm::vec3 base, std::span<const glm::vec2> rings, float depth, glm::vec4 color, int sides = 14);
// Waist to shoulders, `height` tall: hips, a narrower waist, the chest and sloping shoulders.
void FigureTorso(PartBuilder& b, glm::vec3 waist, float height, glm::vec4 shirt);
// The neck from `neckBase` up, the head with nose and eyes, and hair unless its alpha is 0.
void FigureHead(PartBuilder& b, glm::vec3 neckBase, glm::vec4 skin, glm::vec4 hair);
// Upper arm, forearm (bare when `rolled`, with the sleeve rolled above the elbow) and hand.
void FigureArm(PartBuilder& b, glm::vec3 shoulder, glm::vec3 elbow, glm::vec3 wrist, glm::vec4 sleeve, glm::vec4 skin, bool rolled);
// A leg from the hip straight down `length` to the ankle, thigh to calf, with its boot.
void FigureLeg(PartBuilder& b, glm::vec3 hip, float length, glm::vec4 trousers, glm::vec4 boot);

}  // namespace content
