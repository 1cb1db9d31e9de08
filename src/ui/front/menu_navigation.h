// Keyboard and gamepad control of the front-end pages: arrows or the left stick move a
// highlight to the nearest button in that direction, Enter or the gamepad's south button presses
// it, Escape or east (or back) presses the page's own back button.
//
// A `NavScope` marks a page or popup: the buttons of the most recently shown active scope are
// the ones navigated (a popup takes the highlight from the page below), starting on its
// `firstFocus` button and going back through its `backButton`. Scopes count wherever they are,
// so the services' pages over the menu take the highlight too. The highlight frame shows only
// after a navigation key, as mouse and touch players do not need it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Button;
}  // namespace engine

class NavScope : public engine::Component {
public:
    std::string firstFocus;  // the button's object name; empty: the first button found
    std::string backButton;  // pressed by the back key; empty: the key goes to the exit prompt
    std::function<std::string()> pickFirstFocus;  // when set, names the first button instead
    std::function<void(engine::Button*)> onFocus;  // told when the highlight moves to a button

    void OnEnable() override;
    void OnDisable() override;
    int shownOrder() const { return shownOrder_; }

private:
    int shownOrder_ = 0;
};

class MenuNavigation : public engine::Component {
public:
    static inline MenuNavigation* _instance = nullptr;

    // Drawn around the highlighted button, as its child.
    engine::GameObject* focusFrame = nullptr;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The back key, when the current scope has a back button: presses it, if it can be pressed
    // yet, and says the key is taken.
    static bool TakeBack();
    // The scope navigated now, and its buttons that can be pressed.
    NavScope* CurrentScope() const;
    std::vector<engine::Button*> Candidates() const;
    engine::Button* focused() const { return focused_.get(); }
    // Moves the highlight (dx, dy: -1, 0 or 1) to the nearest button that way.
    void Move(int dx, int dy);

private:
    void EnsureFocus(const std::vector<engine::Button*>& buttons);
    void PlaceFrame();

    engine::Ref<engine::Button> focused_;
    engine::Ref<NavScope> focusScope_;
    bool moved_ = false;  // the player moved the highlight in this scope
    bool showFrame_ = false;
    glm::vec2 stickHeld_{0.0f};  // the stick's last direction, so a push moves once
};

// Whether the back key (Escape, the gamepad's east or back button) went down this frame.
bool BackKeyDown();
