// A plain level list for "0_Menu" until the front end's menu lands: every level as a card with
// its picture, the unlocked ones starting the level through the loading page, the suggested one
// framed in gold.
#include <algorithm>
#include <string>

#include "scenes/pages/front_scenes.h"
#include "scenes/pages/widgets.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/sound_manager.h"
#include "game/state/static_variables.h"

using SV = StaticVariables;
using widgets::At;

namespace {
constexpr glm::vec2 kMid{0.5f, 0.5f};
constexpr glm::vec2 kCardSize{290, 163};
constexpr glm::vec2 kPitch{320, 190};

void LevelCard(engine::GameObject* parent, int level, bool suggested) {
    const bool unlocked = level <= SV::mi_UnlockedLevels;
    const glm::vec2 at{static_cast<float>((level - 1) % 5 - 2) * kPitch.x, (1.5f - static_cast<float>((level - 1) / 5)) * kPitch.y};
    if (suggested) widgets::Picture("Suggested", parent, At(kMid, at, kCardSize + glm::vec2(22)), "button_orange_rect");
    engine::Image* card = widgets::Picture("Level_" + std::to_string(level), parent, At(kMid, at, kCardSize), "level_thumb_" + std::to_string(level));
    card->raycastTarget = true;
    engine::GameObject* go = card->gameObject();
    widgets::Label("Number", go, At({0, 1}, {40, -32}, {70, 52}), std::to_string(level), 40, glm::vec4(1.0f), engine::FontStyle::Bold)->outline = true;
    widgets::Label("Kind", go, At({1, 1}, {-80, -28}, {150, 36}), SV::GunTypeOfLevel(level) == 2 ? "ASSAULT" : "SNIPER", 24, widgets::kGold,
                   engine::FontStyle::Bold, engine::TextAnchor::MiddleRight)
        ->outline = true;
    if (!unlocked) {
        card->color = {0.4f, 0.43f, 0.48f, 1.0f};
        widgets::Picture("Lock", go, At(kMid, {0, -4}, {80, 80}), "icon_lock");
        return;
    }
    widgets::Picture("Play", go, At(kMid, {0, -6}, {70, 70}), "icon_play");
    go->AddComponent<engine::Button>()->onClick.push_back([level] { StartLevelThroughLoading(level); });
}
}  // namespace

int SuggestedLevel() {
    const int unlocked = std::max(1, static_cast<int>(SV::mi_UnlockedLevels));
    const int current = std::clamp(static_cast<int>(SV::mi_CurrentLevel), 1, unlocked);  // a test start may have gone past the unlocked ones
    if (SV::IsCameFromLC && current < unlocked) return current + 1;
    return current;
}

void StartLevelThroughLoading(int level) {
    if (level < 1 || level > SV::mi_UnlockedLevels || level > SV::mi_TotalLevels) {
        engine::Debug::LogError("menu: level " + std::to_string(level) + " is not unlocked (1.." + std::to_string(static_cast<int>(SV::mi_UnlockedLevels)) + ")");
        return;
    }
    {
        engine::PlayerPrefs::Transaction choice;  // the level and its gun type together
        SV::mi_CurrentLevel = level;
        SV::mi_Guntype = SV::GunTypeOfLevel(level);
    }
    SV::_sSceneToLoad = SV::SceneOfLevel(level);
    engine::SceneManager::LoadScene("LoadingScene");
}

void BuildMenuScene() {
    Sound_Manager::ApplySoundState();  // the loading page muted it
    const int suggested = SuggestedLevel();
    // The hand-over flags of the result screens are read once.
    SV::IsCameFromLC = false;
    SV::mb_ShowLevelsel = false;
    SV::mb_ShowUpgrade = false;

    engine::GameObject* canvas = engine::GameObject::Create("CanvasMenu");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    widgets::Picture("Backdrop", canvas, {{0, 0}, {1, 1}, {0, 0}, {80, 80}}, "level_thumb_" + std::to_string(suggested));
    widgets::Panel("Shade", canvas, widgets::Stretch(), {0.01f, 0.02f, 0.03f, 0.7f});
    widgets::Picture("Header", canvas, At({0.5f, 1.0f}, {0, -70}, {760, 110}), "panel_header");
    widgets::Label("Title", canvas, At({0.5f, 1.0f}, {0, -66}, {720, 96}), "SELECT LEVEL", 54, glm::vec4(1.0f), engine::FontStyle::Bold)
        ->effectColor = {0.25f, 0.1f, 0.0f, 0.6f};
    engine::Image* coins = widgets::Glass("Coins", canvas, At({1, 1}, {-190, -70}, {300, 84}));
    widgets::Picture("Coin", coins->gameObject(), At({0, 0.5f}, {46, 0}, {56, 56}), "icon_coin");
    widgets::Label("Balance", coins->gameObject(), At(kMid, {30, 0}, {200, 60}), std::to_string(static_cast<int>(SV::mi_TotalCoins)), 40,
                   widgets::kGold, engine::FontStyle::Bold)
        ->outline = true;

    engine::GameObject* grid = widgets::Element("Levels", canvas, At(kMid, {0, 20}, {1700, 800}))->gameObject();
    for (int level = 1; level <= SV::mi_TotalLevels; ++level) LevelCard(grid, level, level == suggested);
    widgets::PillButton("Btn_Play", canvas, At({0.5f, 0.0f}, {0, 80}, {460, 112}), "PLAY LEVEL " + std::to_string(suggested), "green",
                        [suggested](const std::string&) { StartLevelThroughLoading(suggested); }, "play");
}
