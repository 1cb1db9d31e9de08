/*
 * Starts the two spring entrances of pop-up pages: each cancels the tweens running on its object,
 * puts it in its start pose at once and lets a tween bring it to rest.
 */
#include "ui/front/entrances.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

using engine::Tween;

namespace {
constexpr float kDropSeconds = 0.4f;
}

void DropIn(engine::GameObject* popUp) {
    if (!popUp) return;
    engine::RectTransform* rect = popUp->GetComponent<engine::RectTransform>();
    if (!rect) return;
    Tween::Cancel(popUp);
    rect->anchoredPosition = {0.0f, 1000.0f};
    Tween::Value(popUp, glm::vec2(0.0f, 1000.0f), glm::vec2(0.0f), kDropSeconds)
        .SetEase(engine::Ease::Spring)
        .OnUpdate([rect](glm::vec2 v) { rect->anchoredPosition = v; });
}

void ButtonPop(engine::GameObject* button, float delay, float seconds) {
    if (!button) return;
    Tween::Cancel(button);
    // Set here because the tween first waits out the delay; otherwise the button would stand at
    // its old size.
    button->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    Tween::Scale(button, {1.0f, 1.0f, 1.0f}, seconds).SetDelay(delay).SetEase(engine::Ease::Spring);
}
