// The game's components on a built player rig: the hook the rifle templates are registered with.
#pragma once

#include "content/guns/rifle_rig.h"

namespace content {

void AttachRigComponents(engine::GameObject* root, const RifleParts& parts);

}  // namespace content
