// Puts the game's behaviour on a built dinosaur: the hook the dinosaur templates are registered
// with, filling DinoBehaviourHandler's template values from the species' parts and figures.
#pragma once

#include "assets/dinos/dino_templates.h"

namespace content {

void AttachDinoBehaviour(engine::GameObject* root, const DinoParts& parts);

}  // namespace content
