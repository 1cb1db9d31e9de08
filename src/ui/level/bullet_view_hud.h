// Clears the play area while the bullet camera has the view: the controls and read-outs it is
// given fade out and stop taking touches during the chase and come back with the player's view.
// What it is not given (the shot's name) stays.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {
class CanvasGroup;
}

class BulletViewHud : public engine::Component {
public:
    // Hides `element` (and what is under it) with the rest during the chase.
    void Add(engine::GameObject* element);
    void LateUpdate() override;

private:
    std::vector<engine::CanvasGroup*> groups_;
};
