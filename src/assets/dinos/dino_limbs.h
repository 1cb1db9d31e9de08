// The limbs of a species' body mesh: legs, arms and wings lofted from the rig's limb joints, the
// feet's toes and claws, and a flier's wing membranes. Written into the body's SkinWriter, in the
// root's space; BuildDinoBody (dino_body.h) calls them for every limb.
#pragma once

#include <vector>

#include "assets/dinos/dino_rig.h"
#include "assets/dinos/skin_writer.h"

namespace content {

// The rings of a limb's tube, from inside the body out to the limb's tip (walkers' legs end at
// the ball of the foot; upright quadrupeds' in a pad on the ground).
std::vector<LoftRing> LimbRings(const DinoRig& rig, const RigLimb& limb, float ringsPerLength = 1.0f);

// Three toes on the ground with their claws (a walker's, or a sprawler's spread wider), the
// inner one raised and carrying a sickle claw where the species has one; an upright
// quadruped's pad gets blunt nails round its front. Nothing for arms, wings or trailing legs.
void Feet(SkinWriter& out, const DinoRig& rig, const RigLimb& limb, const SurfaceColor& hide);

// A wing membrane from the arm's leading edge (`arm`, the wing's rings) back to the ankle, a
// thin sheet with two faces.
void WingMembrane(SkinWriter& out, const DinoRig& rig, const RigLimb& limb, const std::vector<LoftRing>& arm);

}  // namespace content
