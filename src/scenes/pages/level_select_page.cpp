// The level selection page: the strip of twenty level entries over the valley, the mission
// details panel of the chosen level and its PLAY button, which opens the gun shop.
#include <string>

#include "assets/levels/level_details_data.h"
#include "scenes/pages/front_parts.h"
#include "scenes/pages/in_level_parts.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/state/static_variables.h"
#include "ui/front/level_selection_handler.h"
#include "ui/front/menu_handler.h"
#include "ui/front/menu_navigation.h"

using SV = StaticVariables;
using widgets::At;
using widgets::Label;
using widgets::Picture;
using widgets::Stretch;

namespace front {

namespace {
constexpr glm::vec2 kEntrySize{300, 380};
// Distance between the centres of neighbouring entries: 300 of entry width plus a gap of 36. Entry
// placement and the content width both use it, so they stay in step when it changes.
constexpr float kPitch = 336.0f;

// The strip's level pictures are painted after the menu shows, one a frame, so the first page
// answers sooner; all that are left are painted at once when the level selection opens first.
class LevelPictures : public engine::Component {
public:
    // Tells Update whether the player can see the pictures yet. While it is null or hidden,
    // painting goes on at one picture a frame.
    engine::GameObject* page = nullptr;
    // Worked off from the back, so the picture queued last is painted first. The Ref lets an image
    // that has since been destroyed be skipped.
    std::vector<std::pair<engine::Ref<engine::Image>, std::string>> pending;

    void Update() override {
        // The count is fixed before the loop because the loop shrinks the list. With 21 pictures
        // waiting, a hidden page gives 1 and an open one 21; an empty list gives 0, so back() is
        // never reached.
        const size_t n = page && page->activeInHierarchy() ? pending.size() : std::min<size_t>(1, pending.size());
        for (size_t i = 0; i < n; ++i) {
            // These are references into the last element, so they must not be used once pop_back
            // has run.
            auto& [image, name] = pending.back();
            if (image) image->sprite = content::ui_art::UiSprite(name);
            pending.pop_back();
        }
        // Stops the per-frame calls when the work is done. LatePicture does not enable the
        // component again, so pictures have to be queued before an Update finds the list empty.
        if (pending.empty()) SetEnabled(false);
    }
};

// A picture whose sprite `name` comes later (see LevelPictures).
engine::Image* LatePicture(const std::string& objectName, engine::GameObject* parent, const widgets::Placement& at, const std::string& name,
                           LevelPictures* later) {
    engine::Image* image = widgets::Panel(objectName, parent, at, glm::vec4(1.0f));
    // Lets taps through to the entry's face, which carries the button. The page backdrop turns
    // this back on for itself.
    image->raycastTarget = false;
    later->pending.emplace_back(engine::Ref<engine::Image>(image), name);
    return image;
}

// One set of these is built per page and its pointers are copied into every entry, so all levels
// write to the same panel.
struct DetailsPanel {
    engine::GameObject* panel = nullptr;
    engine::Text* level = nullptr;
    engine::Text* fireRate = nullptr;
    engine::Text* rewards = nullptr;
    engine::Text* difficulty = nullptr;
};

// Builds a caption on the left and an empty value text on the right, and returns the value text,
// since only that one changes with the level.
engine::Text* DetailRow(engine::GameObject* panel, float y, const char* name) {
    Label(std::string("Name") + name, panel, At(kMid, {-150, y}, {300, 50}), name, 30, kMuted, engine::FontStyle::Bold,
          engine::TextAnchor::MiddleLeft);
    return Label(std::string("Text_") + name, panel, At(kMid, {170, y}, {260, 50}), "", 36, glm::vec4(1.0f), engine::FontStyle::Bold,
                 engine::TextAnchor::MiddleRight);
}

DetailsPanel BuildDetails(engine::GameObject* page) {
    DetailsPanel d;
    engine::Image* panel = Picture("MissionPanel", page, At({0.5f, 0.0f}, {-200, 190}, {700, 290}), "panel_light");
    d.panel = panel->gameObject();
    // The panel starts fully transparent but stays an active object.
    d.panel->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    d.level = Label("Text_LevelNum", d.panel, At({0.5f, 1.0f}, {0, -45}, {640, 70}), "Mission 1", 52, glm::vec4(1.0f), engine::FontStyle::Bold);
    d.level->outline = true;
    d.fireRate = DetailRow(d.panel, 40, "FIRE POWER");
    d.rewards = DetailRow(d.panel, -25, "REWARDS");
    d.difficulty = DetailRow(d.panel, -90, "DIFFICULTY");
    return d;
}

// Entry children, in order: 0 highlight frame, 1 details (LevelDetails), 2 number label, 3 lock,
// 4 kind label, 5 shade, 6 picture.
engine::GameObject* Entry(engine::GameObject* content, int level, const DetailsPanel& details, MenuHandler* menu, LevelSelectionHandler* handler,
                          LevelPictures* later) {
    // Levels count from 1. Level 1 is centred at 168 + 20 = 188 and level 2 at 524, which leaves a
    // margin of 20 before the first entry.
    const float x = kPitch * 0.5f + 20.0f + (level - 1) * kPitch;
    // The "Level_" name is relied on by the page's navigation: pickFirstFocus builds the same
    // string and onFocus reads the number back out of it.
    engine::Image* face = Picture("Level_" + std::to_string(level), content, At({0, 0.5f}, {x, 0}, kEntrySize), "panel_glass");
    face->raycastTarget = true;
    engine::GameObject* go = face->gameObject();
    // Child indices follow the order of creation, so the calls from here down to the picture must
    // keep their order to match the list above.
    engine::GameObject* glow = GlowFrame(go, 12.0f, {1.0f, 0.82f, 0.3f, 1.0f});
    engine::GameObject* detailsGo = widgets::Element("Details", go, Stretch())->gameObject();
    auto* info = detailsGo->AddComponent<LevelDetails>();
    auto* highlight = detailsGo->AddComponent<EntryHighlight>();
    highlight->frame = glow;
    highlight->SetEnabled(false);
    menu->animators.emplace_back(highlight);
    // Row 0 holds level 1, so the table needs at least mi_TotalLevels rows.
    const content::LevelDetailsDef& def = content::LevelDetailsTable()[level - 1];
    info->mi_LevelNum = level;
    info->mi_FireRate = def.fireRate;
    info->mi_Rewards = def.rewards;
    info->ms_Difficulty = def.difficulty;
    info->spr_Locked = "panel_glass";
    info->spr_Unlocked = "panel_light";
    info->setSprite = [](engine::Image* image, const std::string& name) { image->sprite = content::ui_art::UiSprite(name); };
    info->mg_MissionPanel = details.panel;
    info->Text_LevelNum = details.level;
    info->Text_ReqFireRate = details.fireRate;
    info->Text_Rewards = details.rewards;
    info->Text_Difficulty = details.difficulty;

    engine::Text* number = Label("Number", go, At({0.5f, 0.0f}, {0, 90}, {280, 56}), "LEVEL " + std::to_string(level), 42, glm::vec4(1.0f),
                                 engine::FontStyle::Bold);
    number->outline = true;
    Picture("Lock", go, At({0.5f, 1.0f}, {0, -120}, {110, 110}), "icon_lock");
    const bool assault = SV::GunTypeOfLevel(level) == 2;
    Label("Kind", go, At({0.5f, 0.0f}, {0, 40}, {280, 40}), assault ? "ASSAULT" : "SNIPER", 28, assault ? glm::vec4(1.0f, 0.62f, 0.4f, 1.0f) : glm::vec4(0.55f, 0.8f, 1.0f, 1.0f),
          engine::FontStyle::Bold);
    // Shares its centre with the picture but is 8 larger each way, so a dark rim of 4 shows around
    // it.
    widgets::Panel("Shade", go, At({0.5f, 1.0f}, {0, -120}, {272, 212}), {0.0f, 0.0f, 0.0f, 0.35f})->raycastTarget = false;
    LatePicture("Picture", go, At({0.5f, 1.0f}, {0, -120}, {264, 204}), "level_thumb_" + std::to_string(level), later);

    auto* button = go->AddComponent<engine::Button>();
    engine::Ref<LevelDetails> infoRef(info);
    engine::Ref<LevelSelectionHandler> handlerRef(handler);
    // With level 3 current and 5 unlocked, tapping entry 3 goes to Select_Level(3), while tapping
    // entry 4 only chooses it. A locked entry takes the SelectLevel branch even when it is the
    // current one.
    button->onClick.push_back([infoRef, handlerRef, level] {
        if (!infoRef || !handlerRef) return;
        // A tap chooses the level; a tap on the chosen one opens the gun shop for it.
        if (SV::mi_CurrentLevel == level && level <= SV::mi_UnlockedLevels) handlerRef->Select_Level(level);
        else infoRef->SelectLevel();
    });
    return go;
}
}  // namespace

void BuildLevelSelection(const Builder& b) {
    MenuHandler* menu = b.menu;
    engine::GameObject* page = Builder::Page("LevelSelection", menu->MenuObj, "", "Btn_LSBack");
    menu->mg_LvlSel = page;
    // Sits on the canvas rather than the page, because it has to keep updating while the page is
    // still hidden.
    auto* later = b.canvas->AddComponent<LevelPictures>();
    later->page = page;
    // Queued before the entries, so it is painted last. It takes raycasts to stop taps between the
    // entries from reaching what lies behind the page.
    LatePicture("Backdrop", page, {{0, 0}, {1, 1}, {0, 0}, {80, 80}}, "level_thumb_2", later)->raycastTarget = true;
    widgets::Panel("Shade", page, Stretch(), {0.01f, 0.02f, 0.03f, 0.62f})->raycastTarget = false;
    engine::GameObject* header = widgets::Element("Header", page, At({0.5f, 1.0f}, {0, -70}, {760, 110}))->gameObject();
    Picture("Strip", header, Stretch(), "panel_header");
    Label("Title", header, At(kMid, {0, 4}, {720, 96}), "SELECT MISSION", 54, glm::vec4(1.0f), engine::FontStyle::Bold)->effectColor = {0.25f, 0.1f, 0.0f, 0.6f};
    widgets::RoundButton("Btn_LSBack", page, {0, 1}, {100, -80}, 110, "orange", "back", b.MenuRoute());
    CoinBalance(page);

    auto* handler = page->AddComponent<LevelSelectionHandler>();
    engine::GameObject* viewport = widgets::Element("Strip", page, {{0, 0.5f}, {1, 0.5f}, {0, 110}, {-120, 440}})->gameObject();
    viewport->AddComponent<engine::Image>()->color = {0, 0, 0, 0.01f};  // takes the drags
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    // Twenty levels give 20 * 336 + 40 = 6760, which leaves the same margin of 20 after the last
    // entry as before the first.
    engine::RectTransform* content = widgets::Element("Content", viewport, {{0, 0}, {0, 1}, {0, 0}, {SV::mi_TotalLevels * kPitch + 40.0f, 0}});
    // Pivoting on the left edge makes position 0 show level 1; with a centred pivot half the strip
    // would start off to the left.
    content->pivot = {0.0f, 0.5f};
    scroll->content = content;
    handler->_content = content->transform();

    engine::GameObject* bar = widgets::Panel("Scrollbar", page, {{0, 0.5f}, {1, 0.5f}, {0, -130}, {-400, 14}}, {1, 1, 1, 0.18f})->gameObject();
    auto* scrollbar = bar->AddComponent<engine::Scrollbar>();
    engine::Image* handle = widgets::Panel("Handle", bar, {{0, 0}, {0, 1}, {0, 0}, {0, 0}}, widgets::kGold);
    handle->raycastTarget = false;
    scrollbar->handleRect = handle->rectTransform();
    scroll->horizontalScrollbar = scrollbar;
    handler->_horzBar = scrollbar;
    handler->scrollView = scroll;

    // Has to come before the entries, which copy its pointers as they are built.
    const DetailsPanel details = BuildDetails(page);
    for (int level = 1; level <= SV::mi_TotalLevels; ++level) Entry(content->gameObject(), level, details, menu, handler, later);

    engine::Ref<LevelSelectionHandler> handlerRef(handler);
    LivelyPill("Btn_LSPlay", page, At({0.5f, 0.0f}, {400, 190}, {420, 150}), "PLAY", "green",
               [handlerRef](const std::string&) {
                   // The level is read when the button is pressed, not when the page is built, so
                   // PLAY acts on the latest choice.
                   if (handlerRef) handlerRef->Select_Level(SV::mi_CurrentLevel);
               },
               "play", true);

    // Used without a check, so the page must already carry its NavScope at this point.
    auto* scope = page->GetComponent<NavScope>();
    scope->pickFirstFocus = [] { return "Level_" + std::to_string(static_cast<int>(SV::mi_CurrentLevel)); };
    engine::Ref<engine::ScrollRect> scrollRef(scroll);
    scope->onFocus = [scrollRef](engine::Button* button) {
        const std::string& name = button->name();
        // Focus also lands on other buttons, such as PLAY; only names that start with "Level_" go
        // on to the number parsing.
        if (name.rfind("Level_", 0) != 0) return;
        const int level = std::stoi(name.substr(6));
        // Moving focus to an entry chooses its level without a press. The LevelDetails sits on the
        // "Details" child, hence the search below the button.
        if (auto* info = button->GetComponentInChildren<LevelDetails>()) info->SelectLevel();
        // Maps the first level to 0 and the last to 1; of twenty, level 10 gives 9 / 19, about
        // 0.47. The divisor needs more than one level.
        if (scrollRef) scrollRef->SetHorizontalNormalizedPosition(static_cast<float>(level - 1) / static_cast<float>(SV::mi_TotalLevels - 1));
    };
}

}  // namespace front
