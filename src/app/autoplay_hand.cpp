/*
 * Turns an autoplayer's decisions into pointer events. Presses on HUD controls are looked up by
 * object or name, converted to screen points and fed straight to the UI system, while the drag
 * that turns the view is queued to the input system instead. Both remember where a finger last
 * was, so that its lift is sent from the same place. The hand needs its tap lifted and the shot
 * name watched once a frame, and the drag moves through grip, move and lift over successive calls.
 */
#include "app/autoplay_hand.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui/level/in_game_ui_handler.h"

// Averages opposite corners into the midpoints of the left and right edges and blends between
// them: with edges at x 100 and 300, an along of 0.8 gives 260 in canvas space. A null control, or
// one without a rect or an enclosing canvas, gives (0, 0).
glm::vec2 ScreenPointOf(engine::GameObject* control, float along) {
    auto* rt = control ? control->GetComponent<engine::RectTransform>() : nullptr;
    auto* canvas = control ? control->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!rt || !canvas) return {0.0f, 0.0f};
    glm::vec2 c[4];
    rt->CanvasCorners(c);
    const glm::vec2 left = 0.5f * (c[0] + c[3]), right = 0.5f * (c[1] + c[2]);
    return canvas->CanvasToScreen(glm::mix(left, right, along));
}

engine::GameObject* Shown(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy() ? go : nullptr;
}

engine::GameObject* ShownWithin(engine::Transform* t, std::string_view name) {
    if (!t->gameObject()->activeInHierarchy()) return nullptr;
    if (t->gameObject()->name == name) return t->gameObject();
    for (engine::Transform* child : t->children())
        if (engine::GameObject* found = ShownWithin(child, name)) return found;
    return nullptr;
}

engine::GameObject* ServicePageButton() {
    struct Choice {
        const char* page;
        std::initializer_list<const char*> buttons;  // the first one shown is pressed
    };
    // The rate prompt has no close button: three stars, then the thanks that close it (four or
    // more would open the store). A test ad is closed once it can be, so a video is watched to
    // its reward.
    static const Choice kPages[] = {
        {"TestAdScreen", {"Btn_AdClose"}},        {"WelcomeGiftPage", {"Btn_Claim"}},     {"CoinsAddedPopUp", {"Btn_Close"}},
        {"RatePage", {"Btn_ThankYou", "Star3"}},  {"SharePage", {"Btn_Close"}},           {"MenuAdPage", {"Btn_Close"}},
        {"SignInPage", {"Btn_GSSignIn"}},         {"LeaderboardPage", {"Btn_Close"}},     {"AchievementsPage", {"Btn_Close"}},
        {"ExitViewPage", {"Btn_ExitStay"}},
    };
    // Table order is priority. A page that is up but shows none of its buttons does not end the
    // search, so a later page can still supply one.
    for (const Choice& choice : kPages) {
        engine::GameObject* shown = Shown(choice.page);
        if (!shown) continue;
        for (const char* name : choice.buttons)
            if (engine::GameObject* b = ShownWithin(shown->transform(), name)) return b;
    }
    return nullptr;
}

bool AdShowing() {
    engine::GameObject* screen = Shown("TestAdScreen");
    return screen && ShownWithin(screen->transform(), "Overlay");
}

void AutoplayHand::Press(int id, glm::vec2 at) {
    if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->FeedPointer(id, engine::PointerPhase::Began, at);
}

void AutoplayHand::Release(int id, glm::vec2 at) {
    if (engine::UiSystem* ui = engine::UiSystem::Find()) ui->FeedPointer(id, engine::PointerPhase::Ended, at);
}

void AutoplayHand::Tap(engine::GameObject* control, float along) {
    if (!control || tapDown_ || !engine::UiSystem::Find()) return;
    // The point is kept because LiftTap must release where the press landed, even if the control
    // has moved or gone by then.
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
    // A finger already down keeps its first control; it must be lifted before it can hold another.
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
    // Counts changes, not frames: blank, "Head Shot", "Head Shot", blank adds one. The same name
    // counts again only after the text has been blank or different in between.
    if (!now.empty() && now != lastShotName_) shotNames_[now] += 1;
    lastShotName_ = now;
}

int AutoplayHand::ShotNamesSeen(const std::string& name) const {
    auto it = shotNames_.find(name);
    return it == shotNames_.end() ? 0 : it->second;
}

namespace {
constexpr long long kAimFinger = 7;
// These values index the event tables in Send, so the order must match theirs.
enum Phase { kDown, kMove, kUp };
}  // namespace

void AimDrag::Send(int phase, glm::vec2 at) {
    using Type = engine::InputEvent::Type;
    static constexpr Type kTouch[] = {Type::TouchDown, Type::TouchMove, Type::TouchUp};
    static constexpr Type kMouse[] = {Type::MouseDown, Type::MouseMove, Type::MouseUp};
    engine::InputEvent e;
    e.type = touch_ ? kTouch[phase] : kMouse[phase];
    e.finger = kAimFinger;
    e.position = at;
    input_.Queue(e);
    at_ = at;
}

glm::vec2 AimDrag::AnglesToward(const engine::Transform* frame, glm::vec3 eye, glm::vec3 point, glm::vec2 sway) {
    const glm::quat base = frame ? frame->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 to = glm::inverse(base) * glm::normalize(point - eye);
    // In the frame's space +z is straight ahead, so a direction of equal x and z is a yaw of 45
    // degrees. The clamp keeps rounding from pushing asin outside its domain. Note the crossed
    // axes: sway.y comes off the yaw, sway.x goes onto the pitch.
    return {glm::degrees(std::atan2(to.x, to.z)) - sway.y, glm::degrees(std::asin(std::clamp(to.y, -1.0f, 1.0f))) + sway.x};
}

glm::vec2 AimDrag::RateOf(glm::vec2 desired) {
    const float dt = engine::Time::deltaTime;
    // From 10 to 12 degrees in 0.02 s is 100 degrees per second. A paused clock gives zero rather
    // than a division by zero.
    const glm::vec2 rate = haveLast_ && dt > 0.0f ? (desired - last_) / dt : glm::vec2(0.0f);
    last_ = desired;
    haveLast_ = true;
    return rate;
}

void AimDrag::Toward(glm::vec2 wanted, glm::vec2 angles, glm::vec2 degreesPerPixel, bool touch, glm::vec2 lowest, glm::vec2 highest) {
    if (regrip_) {
        Release();  // the last move reached the edge: the finger lifts now and grips again next frame
        return;
    }
    if (!down_) {
        // Fixed for the whole grip, so the move and up events are of the same kind as the down.
        touch_ = touch;
        gripAt_ = 0.5f * glm::vec2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
        gripAngles_ = angles;
        Send(kDown, gripAt_);
        down_ = true;
        return;  // the drag moves from the next frame
    }
    // Measured from the grip, not the last move, so errors do not add up: 10 degrees at 0.05
    // degrees per pixel is 200 pixels from the centre.
    const glm::vec2 want = gripAt_ + (wanted - gripAngles_) / degreesPerPixel;
    const glm::vec2 at = glm::clamp(want, lowest, highest);
    regrip_ = at != want;
    Send(kMove, at);
}

void AimDrag::Release() {
    if (!down_) return;
    Send(kUp, at_);
    down_ = false;
    regrip_ = false;
}
