// The ranger's camp: a tent, a campfire with a log to sit on, and campers who go on with their
// evening around him, each a figure of rigid parts driven by CharacterAnimSelector.
#pragma once

#include "engine/core/game_object.h"

class CharacterAnimSelector;

namespace content {

// A camper, 1.75 tall, standing on `owner`'s origin facing +Z: a rig of rigid parts (Hips, Torso,
// Head, ArmL, ArmR, LegL, LegR) under `owner`, and on `owner` an Animator whose controller has
// every bool parameter CharacterAnimSelector writes (states for Idle, Sitting, Crouch,
// TalkingOnPhone, Yelling, Dancing and Dead; the others keep the current one) and the selector.
// `shirt` picks one of a few clothes colours.
CharacterAnimSelector* BuildCamper(engine::GameObject* owner, int shirt);

// The camp around `ranger` (his marker, on the ground), in his space; the dinosaurs come at him
// from behind, so the camp lies in front and to his sides. Nothing in it is solid.
void DressRangerCamp(engine::GameObject* ranger);

}  // namespace content
