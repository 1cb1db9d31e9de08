// Puts the game's behaviour on a built dinosaur: the hook the dinosaur templates are registered
// with, filling DinoBehaviourHandler's template values from the species' parts and figures.
#pragma once

#include "assets/dinos/dino_templates.h"

class DinoBehaviourHandlerOld;

namespace content {

void AttachDinoBehaviour(engine::GameObject* root, const DinoParts& parts);

// Swaps the behaviour of a dinosaur made from a template for the earlier variant, with the same
// template values (the walker's agent goes too: the variant moves it in straight lines). Null when
// the dinosaur carries no behaviour.
DinoBehaviourHandlerOld* UseEarlierDinoBehaviour(engine::GameObject* root);

}  // namespace content
