/*
 * Works the menus and result screens with queued mouse clicks, one step a frame. AfterFrame()
 * first releases a held button, then sees to service pages and ads, and then either hands the
 * frame to the level's Autoplayer or asks for the name of a button to press. The choice is made
 * anew from what is on screen, so no plan is kept between clicks except the replay level and the
 * settle time.
 */
#include "app/front_autoplayer.h"

#include "app/autoplay_hand.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_manager.h"
#include "game/state/static_variables.h"
#include "ui/front/menu_handler.h"
#include "ui/front/upgrade_manager.h"
#include "ui/level/in_game_ui_handler.h"

using SV = StaticVariables;

namespace {
constexpr float kSettleSeconds = 0.6f;   // between two clicks: the page animations end
constexpr float kPaidSeconds = 2.0f;     // on a result screen before leaving it: the payment is made

bool Unlocked(int type, int id) { return SV::IsGunUnlocked(SV::UnlockMask(type), id); }

// A page or panel holding the button is sliding or dropping in (or waiting to).
bool HolderMoving(engine::GameObject* button) {
    // Starts at the parent: a tween on the button itself shows up in ClickWhenSteady() as a
    // changing position or scale.
    for (engine::Transform* t = button->transform()->parent(); t; t = t->parent())
        if (engine::Tween::IsTweening(t->gameObject())) return true;
    return false;
}
}  // namespace

FrontAutoplayer::FrontAutoplayer(engine::InputSystem& input) : input_(input), level_(std::make_unique<Autoplayer>(input)) {}

bool FrontAutoplayer::ClickWhenSteady(engine::GameObject* button) {
    if (HolderMoving(button)) return false;
    const glm::vec2 at = ScreenPointOf(button);
    const glm::vec3 scale = button->transform()->lossyScale();
    // The first look at a button never clicks, because aimed_ does not match yet. The next look
    // must find it within half a unit of the same point and above 98% of full scale.
    const bool steady = button == aimed_ && glm::distance(at, aimedAt_) < 0.5f && scale.x > 0.98f && scale.y > 0.98f;
    aimed_ = button;
    aimedAt_ = at;
    if (!steady) return false;
    aimed_ = nullptr;
    mouseAt_ = at;
    input_.Queue({.type = engine::InputEvent::Type::MouseMove, .position = mouseAt_});
    // Only the press is queued here. The next AfterFrame() queues the release and does nothing
    // else, so the game gets press and release in separate frames.
    input_.Queue({.type = engine::InputEvent::Type::MouseDown, .button = 0, .position = mouseAt_});
    mouseDown_ = true;
    engine::Debug::Log("front autoplay: " + button->name);
    return true;
}

void FrontAutoplayer::AfterFrame() {
    if (mouseDown_) {
        input_.Queue({.type = engine::InputEvent::Type::MouseUp, .button = 0, .position = mouseAt_});
        mouseDown_ = false;
        return;
    }
    const float now = engine::Time::unscaledTime;
    if (engine::GameObject* button = ServicePageButton()) {
        if (now >= nextActionAt_ && ClickWhenSteady(button)) nextActionAt_ = now + kSettleSeconds;
        return;
    }
    if (AdShowing()) return;
    const bool inLevel = GameManager::_instance != nullptr;
    // True only on the frame a level appears. The player made in the constructor serves the first
    // level; later ones get a new player with fresh counters.
    if (inLevel && !inLevel_) {
        if (played_) level_ = std::make_unique<Autoplayer>(input_);
        played_ = true;
    }
    inLevel_ = inLevel;
    std::string choice;
    if (inLevel) {
        choice = ResultChoice();
        if (choice.empty()) {
            level_->AfterFrame();
            return;
        }
    } else {
        resultSince_ = -1.0f;
    }
    if (now < nextActionAt_) return;
    if (!inLevel) choice = MenuChoice();
    if (engine::GameObject* button = choice.empty() ? nullptr : Shown(choice); button && ClickWhenSteady(button)) {
        // Noted now, while the press is still queued and the game has not yet acted on it.
        if (inLevel && choice == "Btn_NextLevel") lastWon_ = SV::mi_CurrentLevel;
        nextActionAt_ = now + kSettleSeconds;
    }
}

std::string FrontAutoplayer::ResultChoice() {
    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (!ui) return {};
    const bool won = IsShowing(ui->mg_LC), lost = IsShowing(ui->mg_LF);
    if (!won && !lost) return {};
    // Game time, unlike the click timer. A result first seen at 40 s gives a button at 42 s; until
    // then the empty answer keeps the level player running.
    if (resultSince_ < 0.0f) resultSince_ = engine::Time::time;
    if (engine::Time::time - resultSince_ < kPaidSeconds) return {};
    return won ? "Btn_NextLevel" : "Btn_LFRetry";
}

std::string FrontAutoplayer::MenuChoice() {
    // The first match wins, so dialogs must stay above the pages that can be showing with them.
    if (Shown("ExitInNoNet")) return "Btn_No";
    if (Shown("UpgradeUnlockPage")) return "Btn_UnlockClose";
    if (Shown("WatchVideoPage")) return "Btn_WatchClose";
    if (Shown("UpgradeObj")) return ShopChoice();
    if (Shown("LevelSelection")) {
        const int wanted = replayLevel_ > 0 ? replayLevel_ : static_cast<int>(SV::mi_UnlockedLevels);
        // Two clicks in turn: with level 7 wanted and 5 current, it presses Level_7, and
        // Btn_LSPlay once the current level reads 7.
        if (SV::mi_CurrentLevel != wanted) return "Level_" + std::to_string(wanted);
        return "Btn_LSPlay";
    }
    if (Shown("SettingsPage")) return "Btn_SetBack";
    if (Shown("MainPage")) return "Btn_Play";
    return {};
}

// Buys the best gun of the type it can afford, shows the best unlocked one and plays. When the
// shop insists on a gun it cannot pay for (level 5's X-ray rifle), it goes back and replays the
// level before for coins.
std::string FrontAutoplayer::ShopChoice() {
    UpgradeManager* shop = UpgradeManager::_instance;
    if (!shop || shop->WatchView()) return {};
    const int type = SV::mi_Guntype == 2 ? 2 : 1;
    const auto& guns = shop->pages[type - 1].guns;
    const int coins = SV::mi_TotalCoins;
    int buy = 0, best = 1;
    for (int id = 1; id <= static_cast<int>(guns.size()); ++id) {
        if (Unlocked(type, id)) best = id;
        else if (guns[id - 1].price <= coins) buy = id;
    }
    const bool insists = type == 1 && SV::mi_CurrentLevel == 5 && !Unlocked(1, 2);
    if (insists) {
        if (guns.size() >= 2 && guns[1].price > coins) {
            for (int level : SV::_iSniperLevels)
                if (level < SV::mi_CurrentLevel) replayLevel_ = level;
            return "Btn_Back";
        }
        // Overrides a higher gun the loop may have picked.
        buy = 2;
    }
    replayLevel_ = 0;
    const int target = buy > 0 ? buy : best;
    // One step per click until the shop shows the target.
    if (shop->mi_GunID < target) return "Btn_NextUpgrade";
    if (shop->mi_GunID > target) return "Btn_PrevUpgrade";
    return buy > 0 ? "Btn_Buy" : "Btn_Play";
}
