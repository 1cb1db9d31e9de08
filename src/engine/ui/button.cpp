/*
 * Turns pointer events into clicks for the onClick listeners and tints the target graphic to match
 * the button's state.
 */
#include "engine/ui/button.h"


namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::RouteClicksTo(std::function<void(const std::string&)> handler) {
    // The name is read at each click, so a renamed object reports its new name.
    onClick.push_back([this, handler = std::move(handler)] { handler(gameObject()->name); });
}

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Looks the graphic up itself, so the answer also holds before Awake has run.
    const Graphic* g = targetGraphic ? targetGraphic : GetComponent<Graphic>();
    return !g || g->GroupsInteractable();
}

void Button::Click() {
    if (!IsInteractable()) return;
    auto listeners = onClick;  // a listener may change the list (or destroy the page)
    for (auto& fn : listeners) fn();
}

void Button::LateUpdate() {
    if (!targetGraphic) return;
    // Disabled wins over pressed.
    targetGraphic->stateTint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }
// Click checks again, so a button disabled between press and release does not fire.
void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine
