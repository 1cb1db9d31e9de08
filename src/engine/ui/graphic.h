// What the UI draws: a coloured shape on its element's rectangle. Images and texts are graphics.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;  // takes pointers (and blocks what lies below)
    // Multiplied into the drawn colour by controls (pressed, disabled), apart from `color`,
    // which stays the game's to set.
    glm::vec4 stateTint{1.0f, 1.0f, 1.0f, 1.0f};

    RectTransform* rectTransform() const;
    // Colour alpha times every CanvasGroup alpha above.
    float EffectiveAlpha() const;
    // Hit by pointers: active and enabled, a raycast target, and no CanvasGroup above blocks it.
    bool TakesPointers() const;
    // No CanvasGroup above says "not interactable".
    bool GroupsInteractable() const;
};

}  // namespace engine
