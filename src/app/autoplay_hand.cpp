#include "app/autoplay_hand.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui/level/in_game_ui_handler.h"

glm::vec2 ScreenPointOf(engine::GameObject* control, float along) {
    auto* rt = control ? control->GetComponent<engine::RectTransform>() : nullptr;
    auto* canvas = control ? control->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!rt || !canvas) return {0.0f, 0.0f};
    glm::vec2 c[4];
    rt->CanvasCorners(c);
    const glm::vec2 left = 0.5f * (c[0] + c[3]), right = 0.5f * (c[1] + c[2]);
    return canvas->CanvasToScreen(glm::mix(left, right, along));
}

void AutoplayHand::Press(int id, glm::vec2 at) {
    if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->FeedPointer(id, engine::PointerPhase::Began, at);
}

void AutoplayHand::Release(int id, glm::vec2 at) {
    if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->FeedPointer(id, engine::PointerPhase::Ended, at);
}

void AutoplayHand::Tap(engine::GameObject* control, float along) {
    if (!control || tapDown_ || !engine::UiSystem::Find()) return;
    tapAt_ = ScreenPointOf(control, along);
    Press(static_cast<int>(Finger::Tap), tapAt_);
    tapDown_ = true;
}

void AutoplayHand::TapNamed(const std::string& name) {
    if (engine::GameObject* control = engine::GameObject::Find(name)) Tap(control);
}

void AutoplayHand::LiftTap() {
    if (!tapDown_) return;
    Release(static_cast<int>(Finger::Tap), tapAt_);
    tapDown_ = false;
}

void AutoplayHand::Hold(Finger finger, engine::GameObject* control) {
    if (!control || Holding(finger) || !engine::UiSystem::Find()) return;
    const glm::vec2 at = ScreenPointOf(control);
    Press(static_cast<int>(finger), at);
    held_[finger] = at;
}

void AutoplayHand::MoveTo(Finger finger, glm::vec2 screenPoint) {
    auto it = held_.find(finger);
    if (it == held_.end() || it->second == screenPoint) return;
    it->second = screenPoint;
    if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->FeedPointer(static_cast<int>(finger), engine::PointerPhase::Moved, screenPoint);
}

void AutoplayHand::Lift(Finger finger) {
    auto it = held_.find(finger);
    if (it == held_.end()) return;
    Release(static_cast<int>(finger), it->second);
    held_.erase(it);
}

void AutoplayHand::WatchShotNames() {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    const std::string now = ui && ui->Text_ShotName ? ui->Text_ShotName->text : "";
    if (!now.empty() && now != lastShotName_) shotNames_[now] += 1;
    lastShotName_ = now;
}

int AutoplayHand::ShotNamesSeen(const std::string& name) const {
    auto it = shotNames_.find(name);
    return it == shotNames_.end() ? 0 : it->second;
}
