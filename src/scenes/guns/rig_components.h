// The game's components on the rifle templates: the hooks they are registered with.
#pragma once

#include "assets/guns/rifle_effects.h"
#include "assets/guns/rifle_rig.h"

namespace content {

void AttachRigComponents(engine::GameObject* root, const RifleParts& parts);
void AttachBulletComponents(engine::GameObject* bullet, const BulletParts& parts);
void AttachShellComponents(engine::GameObject* casing);

}  // namespace content
