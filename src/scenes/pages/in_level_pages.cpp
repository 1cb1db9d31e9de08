// The in-level canvas: the objective page, the panels that hold play (pause, movement tutorial,
// rain warning) and the full-screen overlays. The play area and the result screens have their
// own files.
#include "scenes/pages/in_level_pages.h"

#include <string>
#include <vector>

#include "scenes/pages/in_level_parts.h"
#include "assets/ui_art/ui_art.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/static_variables.h"
#include "ui/front/page_anim_handler.h"
#include "ui/level/fade_in_out.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/level/pause_on_back_key.h"
#include "ui/level/type_writer_cs.h"

using widgets::At;
using widgets::Glass;
using widgets::Label;
using widgets::Picture;
using widgets::PillButton;
using widgets::Stretch;

namespace {

constexpr glm::vec2 kMid{0.5f, 0.5f};
const glm::vec4 kRedHeader{1.0f, 0.42f, 0.36f, 1.0f};

// Writes the level's number, kind and picture into the objective page each time it opens (the
// level is known only once the level scene has started).
class ObjectiveHeader : public engine::Component {
public:
    engine::Text* title = nullptr;
    engine::Text* kind = nullptr;
    engine::Image* thumbnail = nullptr;
    engine::Image* backdrop = nullptr;  // the level's picture behind the page (no camera runs before play)

    void OnEnable() override {
        const int level = StaticVariables::mi_CurrentLevel;
        if (title) title->text = "LEVEL " + std::to_string(level);
        if (kind) kind->text = StaticVariables::GunTypeOfLevel(level) == 2 ? "ASSAULT" : "SNIPER";
        if (thumbnail && level >= 1 && level <= StaticVariables::mi_TotalLevels) {
            thumbnail->sprite = content::ui_art::UiSprite("level_thumb_" + std::to_string(level));
            if (backdrop) backdrop->sprite = thumbnail->sprite;
        }
    }
};

// A full-screen shade that holds play, with a glass card in the middle; off until shown.
engine::GameObject* HoldingPanel(const std::string& name, engine::GameObject* canvas, glm::vec2 cardSize, engine::GameObject** card) {
    engine::GameObject* shade = widgets::Panel(name, canvas, Stretch(), widgets::kShade)->gameObject();
    *card = Glass("Card", shade, At(kMid, {0, 0}, cardSize))->gameObject();
    shade->SetActive(false);
    return shade;
}

// The title strip across a card's top, tinted `color` (white keeps its orange).
engine::Text* Heading(engine::GameObject* card, const std::string& text, glm::vec4 color, float width) {
    Picture("Header", card, At({0.5f, 1.0f}, {0, -6}, {width, 104}), "panel_header")->color = color;
    engine::Text* title = Label("Title", card, At({0.5f, 1.0f}, {0, -2}, {width - 40, 90}), text, 50, glm::vec4(1.0f), engine::FontStyle::Bold);
    title->effectColor = {0.25f, 0.1f, 0.0f, 0.6f};
    return title;
}

}  // namespace

namespace in_level {

engine::GameObject* Builder::Page(const std::string& name, bool shaded) const {
    engine::GameObject* page = shaded ? widgets::Panel(name, canvas, Stretch(), widgets::kShade)->gameObject()
                                      : widgets::Element(name, canvas, Stretch())->gameObject();
    page->AddComponent<PageAnimHandler>();
    page->SetActive(false);
    return page;
}

TweenHandler* Builder::Animate(engine::GameObject* element, TweenHandler::e_SlideFrom from, float delay, engine::Ease ease) {
    auto* tween = element->AddComponent<TweenHandler>();
    tween->m_EffectType = from == TweenHandler::e_SlideFrom::None ? TweenHandler::e_EffectType::Scale : TweenHandler::e_EffectType::Slide;
    tween->m_SlideFrom = from;
    tween->effectType = ease;
    tween->mf_Time = 0.45f;
    tween->mf_Delay = delay;
    return tween;
}

void BuildObjective(const Builder& b) {
    InGameUIHandler* ui = b.ui;
    ui->mg_Objective = b.Page("Objective", false);
    engine::Image* backdrop = Picture("Backdrop", ui->mg_Objective, {{0, 0}, {1, 1}, {0, 0}, {80, 80}}, "level_thumb_1");
    widgets::Panel("Shade", ui->mg_Objective, Stretch(), widgets::kShade)->raycastTarget = false;
    engine::GameObject* card = Glass("Card", ui->mg_Objective, At(kMid, {0, 10}, {1240, 660}))->gameObject();
    Builder::Animate(card, TweenHandler::e_SlideFrom::None, 0.0f);
    auto* header = card->AddComponent<ObjectiveHeader>();
    Heading(card, "MISSION", glm::vec4(1.0f), 620);

    engine::Image* thumb = Picture("Thumbnail", card, At(kMid, {-330, 40}, {480, 270}), "level_thumb_1");
    header->thumbnail = thumb;
    header->backdrop = backdrop;
    header->title = Label("Level", card, At(kMid, {-330, -150}, {480, 64}), "LEVEL", 46, glm::vec4(1.0f), engine::FontStyle::Bold);
    Picture("KindIcon", card, At(kMid, {-420, -210}, {44, 44}), "icon_target")->color = widgets::kGold;
    header->kind = Label("Kind", card, At(kMid, {-300, -210}, {200, 44}), "SNIPER", 30, widgets::kGold, engine::FontStyle::Bold,
                         engine::TextAnchor::MiddleLeft);

    Label("ObjectiveHeading", card, At(kMid, {250, 160}, {600, 50}), "OBJECTIVE", 30, {0.75f, 0.85f, 0.8f, 1.0f}, engine::FontStyle::Bold,
          engine::TextAnchor::MiddleLeft);
    ui->Text_Objective = Label("Text_Objective", card, At(kMid, {250, -10}, {600, 300}), "", 36, glm::vec4(1.0f), engine::FontStyle::Normal,
                               engine::TextAnchor::UpperLeft);
    auto* typing = card->AddComponent<TypeWriter_CS>();
    typing->Text_Show = ui->Text_Objective;
    PillButton("Btn_Begin", card, At({0.5f, 0.0f}, {250, 100}, {400, 120}), "BEGIN", "green", b.route, "play");
}

void BuildPanels(const Builder& b) {
    InGameUIHandler* ui = b.ui;
    engine::GameObject* card = nullptr;
    ui->mg_Pause = HoldingPanel("mg_Pause", b.canvas, {660, 640}, &card);
    Heading(card, "PAUSED", glm::vec4(1.0f), 520);
    PillButton("Btn_Resume", card, At(kMid, {0, 90}, {440, 116}), "RESUME", "green", b.route, "play");
    PillButton("Btn_PauseRetry", card, At(kMid, {0, -45}, {440, 116}), "RETRY", "orange", b.route, "retry");
    PillButton("Btn_Menu", card, At(kMid, {0, -180}, {440, 116}), "MENU", "blue", b.route, "home");

    ui->mg_MovementUI = HoldingPanel("mg_MovementUI", b.canvas, {1080, 460}, &card);
    Heading(card, "ON THE MOVE", glm::vec4(1.0f), 600);
    engine::Image* stick = Picture("Joystick", card, At(kMid, {-350, 10}, {230, 230}), "joystick_base");
    Picture("Knob", stick->gameObject(), At(kMid, {30, 40}, {110, 110}), "joystick_knob");
    Label("Text", card, At(kMid, {140, 20}, {660, 200}),
          "Drag the joystick to walk to the next position. The dinosaurs will not wait for you.", 38, glm::vec4(1.0f),
          engine::FontStyle::Normal, engine::TextAnchor::MiddleLeft);
    PillButton("Btn_MContinue", card, At({0.5f, 0.0f}, {140, 80}, {360, 104}), "CONTINUE", "green", b.route, "next");

    ui->mg_WaringObj = HoldingPanel("mg_WaringObj", b.canvas, {1080, 460}, &card);
    Heading(card, "WARNING", kRedHeader, 600);
    Picture("Icon", card, At(kMid, {-380, 20}, {150, 150}), "icon_target")->color = widgets::kDanger;
    Label("Text", card, At(kMid, {110, 20}, {720, 200}),
          "Raptors hunt in packs in the rain. Keep moving and never let them close in.", 38, glm::vec4(1.0f),
          engine::FontStyle::Normal, engine::TextAnchor::MiddleLeft);
    PillButton("Btn_WarnContinue", card, At({0.5f, 0.0f}, {140, 80}, {360, 104}), "CONTINUE", "orange", b.route, "next");
}

void BuildOverlays(const Builder& b) {
    InGameUIHandler* ui = b.ui;
    for (int v = 1; v <= 3; ++v) ui->spr_scratches.push_back(content::ui_art::UiSprite("scratch_" + std::to_string(v)));
    ui->im_Scratch = Picture("im_Scratch", b.canvas, At(kMid, {0, 0}, {1040, 1040}), "scratch_1");
    ui->im_Scratch->type = engine::Image::Type::Filled;
    ui->im_Scratch->fillMethod = engine::Image::FillMethod::Vertical;
    ui->im_Scratch->fillOrigin = 1;  // the claws rake down from the top
    ui->im_Scratch->fillAmount = 0.0f;
    ui->im_Scratch->raycastTarget = false;
    // The continue page and the result pages come up over the claw marks of the death that
    // opened them.
    for (engine::GameObject* page : {ui->mg_LC, ui->mg_LF, ui->mg_Resume})
        if (page) page->transform()->SetAsLastSibling();

    // Each flash is an image under a holder that carries its FadeInOut.
    auto flash = [&](const std::string& name, std::string_view sprite, glm::vec4 color) {
        engine::GameObject* holder = widgets::Element(name, b.canvas, Stretch())->gameObject();
        engine::Image* image = sprite.empty() ? widgets::Panel(name + "Image", holder, Stretch(), color)
                                              : Picture(name + "Image", holder, Stretch(), sprite);
        image->raycastTarget = false;
        image->color = glm::vec4(glm::vec3(color), 0.0f);
        image->gameObject()->SetActive(false);
        holder->AddComponent<FadeInOut>()->FadeImage = image->gameObject();
        return image;
    };
    ui->im_BloodEffect = flash("BloodEffect", "vignette_damage", glm::vec4(1.0f));
    ui->im_FadeObj = flash("Fade", "", {0.0f, 0.0f, 0.0f, 1.0f});
}

}  // namespace in_level

InGameUIHandler* BuildInLevelPages() {
    // The HUD needs most of the interface's pictures: the first build paints them on all cores,
    // with the scope of the sniper gun the level is played with. (The menu paints its few as it
    // goes, so it shows at once even on a small machine.)
    std::vector<std::string> wanted = content::ui_art::UiArt::WarmNames();
    if (StaticVariables::mi_Guntype == 1) wanted.push_back("scope_" + std::to_string(StaticVariables::mi_Selected_Sniper));
    content::ui_art::PrepareUiSprites(wanted);
    engine::GameObject* canvas = engine::GameObject::Create("CanvasInGame");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    InGameUIHandler* ui = canvas->AddComponent<InGameUIHandler>();
    canvas->AddComponent<PauseOnBackKey>();
    const in_level::Builder b{ui, canvas, [ui](const std::string& name) { ui->OnBtnClick(name); }};
    in_level::BuildObjective(b);
    in_level::BuildPlayArea(b);
    in_level::BuildResults(b);
    in_level::BuildPanels(b);
    in_level::BuildOverlays(b);
    ui->DinoDieEffect = engine::GameObject::Create("DinoDieEffect");
    ui->DinoDieEffect->SetActive(false);
    return ui;
}
