/*
 * Release and disabling both end a hold; whichever comes first clears held_, so onHold(false) is
 * not sent twice.
 */
#include "ui/widgets/hold_button.h"

void HoldButton::OnPointerDown(const engine::PointerEventData&) {
    held_ = true;
    if (onHold) onHold(true);
}

void HoldButton::OnPointerUp(const engine::PointerEventData&) {
    if (!held_) return;
    held_ = false;
    if (onHold) onHold(false);
}

void HoldButton::OnDisable() {
    if (!held_) return;
    held_ = false;
    if (onHold) onHold(false);
}
