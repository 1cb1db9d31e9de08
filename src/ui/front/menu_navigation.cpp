/*
 * Each frame the buttons under the newest enabled scope are collected, one of them is given the
 * focus, and key or stick input is turned into a single step or a press. Scopes enter and leave a
 * file-level list as they are enabled and disabled, and the navigator picks the current one from
 * it. The button list is rebuilt for each use instead of being stored, so hidden or blocked
 * buttons drop out by themselves. The back key is not read by the frame update; callers ask for it
 * through TakeBack.
 */
#include "ui/front/menu_navigation.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

using engine::GamepadButton;
using engine::Input::GetKeyDown;
using engine::Input::GetPadButtonDown;
using engine::KeyCode;

namespace {
// Only ever counts up, so a scope that is shown again gets a higher number than the scopes already
// up and becomes current again.
int nextShownOrder = 0;
// Holds raw pointers; an entry stays valid because OnDisable takes it out.
std::vector<NavScope*> shownScopes;  // active and enabled
constexpr float kStickPush = 0.6f;

// The mean of the four corners gives the middle wherever the pivot lies. A button without a
// RectTransform counts as standing at the origin.
glm::vec2 CentreOf(const engine::Button* b) {
    auto* rt = b->GetComponent<engine::RectTransform>();
    if (!rt) return glm::vec2(0.0f);
    glm::vec2 c[4];
    rt->CanvasCorners(c);
    return 0.25f * (c[0] + c[1] + c[2] + c[3]);
}

// A graphic that takes no pointers rules its button out here as well; a button with no graphic
// passes.
bool Pressable(const engine::Button* b) {
    if (!b->gameObject()->activeInHierarchy() || !b->enabled() || !b->IsInteractable()) return false;
    const auto* g = b->GetComponent<engine::Graphic>();
    return !g || g->TakesPointers();
}
}  // namespace

bool BackKeyDown() {
    return GetKeyDown(engine::kBackKey) || GetPadButtonDown(GamepadButton::East) || GetPadButtonDown(GamepadButton::Back);
}

void NavScope::OnEnable() {
    shownOrder_ = ++nextShownOrder;
    shownScopes.push_back(this);
}

void NavScope::OnDisable() { std::erase(shownScopes, this); }

void MenuNavigation::Awake() { _instance = this; }

// The frame may sit on a button of a page that outlives this object (the services' pages); it
// goes with this object instead.
void MenuNavigation::OnDisable() {
    showFrame_ = false;
    focused_ = {};
    if (focusFrame && !focusFrame->transform()->IsChildOf(transform())) {
        engine::Destroy(focusFrame);
        focusFrame = nullptr;
    }
}

void MenuNavigation::OnDestroy() {
    // The check keeps a newer navigator registered when an older one is destroyed after the newer
    // one's Awake.
    if (_instance == this) _instance = nullptr;
}

// The highest shownOrder wins; null when no scope is enabled.
NavScope* MenuNavigation::CurrentScope() const {
    NavScope* best = nullptr;
    for (NavScope* s : shownScopes)
        if (!best || s->shownOrder() > best->shownOrder()) best = s;
    return best;
}

// With no scope, the search covers this object's own children. The order found matters:
// EnsureFocus falls back to the first entry.
std::vector<engine::Button*> MenuNavigation::Candidates() const {
    std::vector<engine::Button*> out;
    NavScope* scope = CurrentScope();
    engine::GameObject* root = scope ? scope->gameObject() : gameObject();
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>())
        if (Pressable(b)) out.push_back(b);
    return out;
}

bool MenuNavigation::TakeBack() {
    MenuNavigation* nav = _instance;
    if (!nav) return false;
    NavScope* scope = nav->CurrentScope();
    if (!scope || scope->backButton.empty()) return false;
    for (engine::Button* b : nav->Candidates()) {
        if (b->name() == scope->backButton) {
            engine::Debug::Log("nav: back " + b->name());
            b->Click();
            return true;
        }
    }
    return true;  // its back button is not up yet: the key still belongs to the page
}

// The scope's first button takes the highlight until the player moves it, also when that button
// shows only after the scope (a page sliding in).
void MenuNavigation::EnsureFocus(const std::vector<engine::Button*>& buttons) {
    NavScope* scope = CurrentScope();
    // A change to or from no scope counts too. The player's earlier move belongs to the old scope,
    // so moved_ is cleared with the focus.
    if (focusScope_.get() != scope) {
        focusScope_ = engine::Ref<NavScope>(scope);
        focused_ = {};
        moved_ = false;
    }
    const bool stillThere = focused_ && std::find(buttons.begin(), buttons.end(), focused_.get()) != buttons.end();
    // Until the player moves, the search below runs every frame, so a named first button that
    // appears late still takes the focus from the fallback one.
    if (stillThere && moved_) return;
    if (buttons.empty()) {
        focused_ = {};
        return;
    }
    const std::string first = !scope ? std::string() : scope->pickFirstFocus ? scope->pickFirstFocus() : scope->firstFocus;
    for (engine::Button* b : buttons) {
        if (!first.empty() && b->name() == first) {
            focused_ = engine::Ref<engine::Button>(b);
            return;
        }
    }
    if (!stillThere) focused_ = engine::Ref<engine::Button>(buttons.front());
}

void MenuNavigation::Move(int dx, int dy) {
    std::vector<engine::Button*> buttons = Candidates();
    EnsureFocus(buttons);
    if (!focused_) return;
    const glm::vec2 from = CentreOf(focused_.get()), dir{static_cast<float>(dx), static_cast<float>(dy)};
    engine::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Button* b : buttons) {
        if (b == focused_.get()) continue;
        const glm::vec2 d = CentreOf(b) - from;
        const float along = glm::dot(d, dir);
        // Skips buttons behind, level with or less than about one unit ahead of the focused one.
        if (along <= 1.0f) continue;
        const float across = std::abs(dir.x != 0.0f ? d.y : d.x);
        // The lowest score wins: a button 100 ahead and in line scores 100, one 60 ahead but 40 to
        // the side scores 60 + 80 = 140, so the first is chosen.
        const float score = along + 2.0f * across;  // straight ahead beats diagonal
        if (score < bestScore) bestScore = score, best = b;
    }
    if (!best) return;
    focused_ = engine::Ref<engine::Button>(best);
    moved_ = true;
    if (NavScope* scope = CurrentScope(); scope && scope->onFocus) scope->onFocus(best);
}

void MenuNavigation::Update() {
    std::vector<engine::Button*> buttons = Candidates();
    EnsureFocus(buttons);
    int dx = 0, dy = 0;
    if (GetKeyDown(KeyCode::LeftArrow)) dx = -1;
    if (GetKeyDown(KeyCode::RightArrow)) dx = 1;
    if (GetKeyDown(KeyCode::UpArrow)) dy = 1;
    if (GetKeyDown(KeyCode::DownArrow)) dy = -1;
    const glm::vec2 stick{engine::Input::GetPadAxis(engine::GamepadAxis::LeftX), engine::Input::GetPadAxis(engine::GamepadAxis::LeftY)};
    // Each axis becomes -1, 0 or 1: a tilt of 0.7 gives 1, a tilt of 0.5 gives 0.
    const glm::vec2 push{std::abs(stick.x) > kStickPush ? std::copysign(1.0f, stick.x) : 0.0f,
                         std::abs(stick.y) > kStickPush ? std::copysign(1.0f, stick.y) : 0.0f};
    // Only a change to a non-zero direction makes a step. A held stick moves once, and must drop
    // to 0.6 or less, or flip to the other side, before it moves again.
    if (push.x != stickHeld_.x && push.x != 0.0f) dx = static_cast<int>(push.x);
    if (push.y != stickHeld_.y && push.y != 0.0f) dy = static_cast<int>(push.y);
    stickHeld_ = push;
    if (dx != 0 || dy != 0) {
        showFrame_ = true;
        Move(dx, dy);
    }
    // Only the frame is hidden; the focus stays, so Enter still presses the same button and brings
    // the frame back.
    if (engine::Input::GetMouseButtonDown(0)) showFrame_ = false;
    const bool press = GetKeyDown(KeyCode::Return) || GetPadButtonDown(GamepadButton::South);
    if (press && focused_) {
        showFrame_ = true;
        engine::Debug::Log("nav: press " + focused_->name());
        focused_->Click();
    }
    // Placed last, because the move may have changed the focus and the click may have hidden the
    // focused button.
    PlaceFrame();
}

void MenuNavigation::PlaceFrame() {
    if (!focusFrame) return;
    const bool show = showFrame_ && focused_ && focused_->gameObject()->activeInHierarchy();
    if (show && focusFrame->transform()->parent() != focused_->transform()) focusFrame->transform()->SetParent(focused_->transform(), false);
    focusFrame->SetActive(show);
}
