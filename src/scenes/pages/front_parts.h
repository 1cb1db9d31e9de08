// The parts of the menu scene, each built by its own file into the menu's canvas and wired to
// the front end's controllers.
#pragma once

#include <string>

#include "scenes/pages/widgets.h"
#include "engine/tween/ease.h"
#include "ui/front/tween_handler.h"

class MenuHandler;
class UpgradeManager;
class NavScope;

namespace front {

inline constexpr glm::vec2 kMid{0.5f, 0.5f};
inline const glm::vec4 kMuted{0.78f, 0.86f, 0.82f, 1.0f};  // secondary texts

struct Builder {
    engine::GameObject* canvas;
    MenuHandler* menu;

    // A full-screen page with a page animation driver and a navigation scope.
    static engine::GameObject* Page(const std::string& name, engine::GameObject* parent, const std::string& firstFocus,
                                    const std::string& backButton);
    // Clicks to the menu's handler.
    widgets::Route MenuRoute() const;
};

// The valley behind the menu pages, the title art, the main page and the settings page.
void BuildMainPages(const Builder& b);
void BuildLevelSelection(const Builder& b);
// The gun shop under the menu's UpgradeObj, the watch-to-unlock page and the gun unlock page.
void BuildGunShop(const Builder& b);
void BuildExitPrompt(const Builder& b);
// The studio: camera, lights, the turning stand with one empty holder per gun and the change
// effect; models are made on first show.
void BuildGunStand(UpgradeManager* shop);

// A pill button in a holder (its parent) that squashes when the button is pressed, and pulses
// to draw the eye when `pulse`.
engine::Button* LivelyPill(const std::string& name, engine::GameObject* parent, const widgets::Placement& at, const std::string& caption,
                           std::string_view color, const widgets::Route& route, std::string_view icon, bool pulse);
// A coin balance kept up to date, at the top right of `parent`.
void CoinBalance(engine::GameObject* parent);
// A glowing frame of four bars around its parent, off until switched on.
engine::GameObject* GlowFrame(engine::GameObject* parent, float inset, glm::vec4 color);

}  // namespace front
