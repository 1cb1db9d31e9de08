// What a level asks the player to protect (the level files' "protect" entries): a supply truck or
// a generator (objects) or a ranger (a character), drawn, solid and in the nav mesh (so biters
// stop at its side), with a trigger whose drain empties the thing's health bar on the HUD while
// a dinosaur bites it: HealthChecker for objects, CharcterHandler (with blood) for characters.
// The bar, under the player's own, shows while its level is on.
#pragma once

#include <vector>

#include "assets/levels/level_defs.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

class InGameUIHandler;

namespace content {

// Dresses `marker` (the protected thing's object in its level, posed on the ground) and adds a
// bar to the HUD of `ui`. Solid parts join `obstacles` (may be null).
void DressProtected(const ProtectedDef& def, engine::GameObject* marker, InGameUIHandler* ui, std::vector<engine::Collider*>* obstacles);

// Where the `attacker`-th dinosaur that attacks `thing` goes: one of four points around its solid
// shape, just off the nav mesh's edge of it (each its own, as biters that share one point
// crowd each other off it and never arrive); `thing` itself when it was not dressed.
engine::Transform* AttackPoint(engine::GameObject* thing, int attacker);

// How far past the thing's solid shape its biting trigger reaches: a dinosaur stopped at its
// attack point has its jaws in it whichever way it arrived facing (it does not turn to bite).
inline constexpr float kBiteMargin = 3.0f;

}  // namespace content
