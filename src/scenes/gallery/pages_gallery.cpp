// Gallery shots of the game's own pages as the level scenes and the menu build them, over a
// level's picture, each page in a state a player meets (for `primeval --gallery-only page_`).
// Values are put straight into the pages' texts and bars: nothing is paid or stored.
#include <string>

#include "scenes/gallery/gallery.h"
#include "scenes/pages/front_scenes.h"
#include "scenes/pages/in_level_pages.h"
#include "scenes/gallery/gallery_kit.h"
#include "assets/ui_art/ui_art.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/state/static_variables.h"
#include "ui/front/loading_page.h"
#include "ui/front/page_anim_handler.h"
#include "ui/level/help_controller.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/level/mini_map.h"
#include "ui/level/resume_page.h"
#include "ui/level/type_writer_cs.h"

namespace {

namespace g = content::ui_art::gallery;

// The level's picture in place of its 3D view, and the in-level pages over it.
InGameUIHandler* LevelView(int level) {
    engine::GameObject* canvas = g::Stage("", 0);
    g::Picture(canvas, "level_thumb_" + std::to_string(level), {0.5f, 0.5f}, {0, 0}, {0, 0})->rectTransform()->StretchToParent(-40);
    // The pages are built after the picture's canvas, and the returned handler is how the shots
    // reach them.
    return BuildInLevelPages();
}

// The page is activated first, so that its entrance runs on a live object. A page without a
// PageAnimHandler simply appears.
void Show(engine::GameObject* page) {
    page->SetActive(true);
    if (auto* anim = page->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
}

// A null text is skipped, so a shot can name a label that a page leaves unset.
void Text(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Dinosaur markers around the player at the origin, looking along +Z.
void Markers() {
    // Three of the markers lie ahead of the player and the last, at z = -40, behind.
    const glm::vec3 at[] = {{-60, 0, 140}, {40, 0, 90}, {120, 0, 200}, {-150, 0, -40}};
    for (glm::vec3 p : at) {
        engine::GameObject* dino = engine::GameObject::Create("Dino");
        dino->transform()->SetPosition(p);
        engine::GameObject::Create("MiniMapMarker", dino->transform())->AddComponent<MiniMapMarker>();
    }
    engine::GameObject* eye = engine::GameObject::Find("Camera");
    // Lets code that looks up the main camera by its tag find this one. A scene without an object
    // named "Camera" is left as it is.
    if (eye) eye->tag = "MainCamera";
}

// The shared base for shots taken during play: shows the play area, picks the sniper or assault
// controls and fills in sample values. Callers put their own values in afterwards, because this
// would overwrite them. It also creates the dinosaur markers, so call it once per shot.
void PlayArea(InGameUIHandler* ui, bool assault) {
    Show(ui->mg_PlayArea);
    engine::SetActive(assault ? ui->mg_BtnZoom : ui->mg_Slider, true);
    engine::SetActive(ui->mg_Joystick, assault);
    engine::SetActive(ui->mg_AssaultPointer, assault);
    // These children are found by path and used at once, so the paths must match the names given
    // when the page is built.
    engine::SetActive(ui->mg_PlayArea->transform()->Find("TopLeft/MiniMap")->gameObject(), true);
    if (assault) {
        engine::SetActive(ui->mg_PlayArea->transform()->Find("PowerUps/Btn_XRay")->gameObject(), false);
        engine::SetActive(ui->mg_PlayArea->transform()->Find("Controls/Btn_AssaultReload")->gameObject(), true);
        engine::SetActive(ui->mg_PlayArea->transform()->Find("AimDot")->gameObject(), false);
    }
    Text(ui->Text_CurrentTargets, "2");
    Text(ui->Text_TtlTargets, "5");
    Text(ui->Text_BulletCount, assault ? "24 / 120" : "4 / 30");
    ui->im_PlayerHealthBar->fillAmount = 0.65f;
    ui->im_XRayFill->fillAmount = 0.7f;
    ui->im_SlowMotion->fillAmount = 0.4f;
    engine::SetActive(ui->mg_GetSlowmotion, false);
    Markers();
}

void HudShot(bool assault) {
    InGameUIHandler* ui = LevelView(assault ? 9 : 2);
    // The work waits for the handler's start, so the pages' own waking cannot undo it. The lambda
    // copies its arguments because HudShot has returned by the time it runs.
    g::RunAtStart(ui->gameObject(), [ui, assault] {
        PlayArea(ui, assault);
        Text(ui->Text_ShotName, assault ? "" : "Head Shot");
        Text(ui->Text_DisplayName, assault ? "Velociraptor" : "Triceratops");
        if (assault) engine::SetActive(ui->mg_AlertMsg, true);
        if (!assault) ui->mg_Slider->GetComponent<engine::Slider>()->SetValue(2.4f);
    });
}

void DamageShot() {
    InGameUIHandler* ui = LevelView(12);
    g::RunAtStart(ui->gameObject(), [ui] {
        PlayArea(ui, true);
        // Replaces the 0.65 set by PlayArea, so it has to come after that call.
        ui->im_PlayerHealthBar->fillAmount = 0.25f;
        ui->im_Scratch->sprite = ui->spr_scratches[1];
        ui->im_Scratch->fillAmount = 0.85f;
        // The overlay is switched on as well as given its alpha; an inactive object would draw
        // nothing.
        ui->im_BloodEffect->gameObject()->SetActive(true);
        ui->im_BloodEffect->color.a = 0.85f;
    });
}

void ScopeShot() {
    InGameUIHandler* ui = LevelView(17);
    g::RunAtStart(ui->gameObject(), [ui] {
        PlayArea(ui, false);
        ui->mg_Scope->SetActive(true);
        // The scope's picture is taken from its first child, so the order of the children under
        // mg_Scope matters here.
        ui->mg_Scope->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite = ui->ScopeSprite(7);
        ui->mg_Slider->GetComponent<engine::Slider>()->SetValue(4.5f);
        Text(ui->Text_DisplayName, "Stegosaurus");
    });
}

// Opens the help and then moves it on through the controller itself, one call per step, so the
// panel is in the state that real steps lead to. Step 0 would leave the first help showing.
void TutorialShot(int step) {
    InGameUIHandler* ui = LevelView(1);
    g::RunAtStart(ui->gameObject(), [ui, step] {
        PlayArea(ui, false);
        ui->Show_Tuto(0, true);
        for (int i = 0; i < step; ++i) HelpController::Instance->ShowNextHelp();
        if (step == 1) engine::SetActive(ui->mg_BtnFire, false);
    });
}

void XRayTutorialShot() {
    InGameUIHandler* ui = LevelView(5);
    g::RunAtStart(ui->gameObject(), [ui] {
        PlayArea(ui, false);
        engine::SetActive(ui->mg_XRayTuto, true);
    });
}

// Both panels belong to assault play, so they share that play area; the flag picks the panel and
// the level behind it.
void HoldingPanelShot(bool movement) {
    InGameUIHandler* ui = LevelView(movement ? 6 : 11);
    g::RunAtStart(ui->gameObject(), [ui, movement] {
        PlayArea(ui, true);
        engine::SetActive(movement ? ui->mg_MovementUI : ui->mg_WaringObj, true);
    });
}

void ObjectiveShot() {
    InGameUIHandler* ui = LevelView(3);
    g::RunAtStart(ui->gameObject(), [ui] {
        Show(ui->mg_Objective);
        // No level manager here: the objective is given, and typed quickly enough for the shot.
        if (TypeWriter_CS* typing = TypeWriter_CS::myScript) {
            typing->Word = "A Stegosaurus and two Triceratops cross the frozen pass. An Ankylosaurus guards the rear. Drop all four before they reach the trees.";
            // The text has 132 characters, so at 0.004 apiece the delays add up to about 0.53.
            typing->LetterToLetterDelay = 0.004f;
        }
    });
}

void LevelCompleteShot() {
    InGameUIHandler* ui = LevelView(8);
    g::RunAtStart(ui->gameObject(), [ui] {
        Show(ui->mg_LC);
        // The counts add up to four kills, the same four that are passed to SniperStars below.
        // Keep them equal so that the page agrees with itself.
        ui->SetHeadshot(2), ui->SetBrainshot(1), ui->SetHeartshot(1), ui->SetLungshot(0);
        ui->Show_Rating(SniperStars(4, 6));
        ui->IncScore(2250);
        ui->IncTotalScore(12400);
    });
}

void LevelFailedShot() {
    InGameUIHandler* ui = LevelView(10);
    g::RunAtStart(ui->gameObject(), [ui] {
        Show(ui->mg_LF);
        Text(ui->Text_LFReason, "Target RanAway");
        Text(ui->Text_LFRewards, "50");
    });
}

// Dead on an assault level: the claw marks of the last bite under the continue page, its ring
// part drained.
void ContinueShot() {
    InGameUIHandler* ui = LevelView(9);
    g::RunAtStart(ui->gameObject(), [ui] {
        ui->im_Scratch->sprite = ui->spr_scratches[2];
        ui->im_Scratch->fillAmount = 1.0f;
        Show(ui->mg_Resume);
        // Set after Show, so the page is already active when its ring is given a part-drained
        // value. Without a ResumePage the ring is left alone.
        if (ResumePage::instance) ResumePage::instance->timerRing->fillAmount = 0.62f;
    });
}

void PauseShot() {
    InGameUIHandler* ui = LevelView(14);
    g::RunAtStart(ui->gameObject(), [ui] {
        PlayArea(ui, false);
        // Switched on directly instead of through Show, so no entrance is started here. The play
        // area stays visible behind it.
        ui->mg_Pause->SetActive(true);
    });
}

// Holds a loading page mid-load (no scene is loaded: the target name is empty).
class HeldLoading : public engine::Component {
public:
    // LateUpdate follows the frame's Update calls, so this replaces any progress the page wrote
    // there. Repeating it each frame keeps the bar at 64 percent, and the label comes from the
    // same number.
    void LateUpdate() override {
        if (auto* page = GetComponent<LoadingPage>()) {
            page->_ProgressBarSlider->fillAmount = 0.64f;
            page->txt_Loading1->text = LoadingPage::LabelFor(0.64f);
        }
    }
};

void LoadingShot() {
    StaticVariables::_sSceneToLoad = "";  // read when the page starts: nothing is loaded
    BuildLoadingScene();
    // The holder must share an object with LoadingPage, since it looks for the page among its own
    // components. The canvas exists only once BuildLoadingScene has run.
    engine::GameObject::Find("CanvasLoading")->AddComponent<HeldLoading>();
}

}  // namespace

// Appends the page shots to the caller's list without clearing it. Nothing is built here; a
// builder runs when its shot is called for.
void AddPageGalleryShots(std::vector<GalleryShot>& out) {
    // Wraps a builder so that the UI art is painted before the pages ask for their sprites. The
    // builder is captured by value because the wrapper outlives this call.
    auto warm = [](std::function<void()> build) {
        return [build] {
            content::ui_art::UiArt::PaintAll();
            build();
        };
    };
    out.push_back({"page_objective", warm(ObjectiveShot), 40});
    out.push_back({"page_hud_sniper", warm([] { HudShot(false); }), 50});
    out.push_back({"page_hud_assault", warm([] { HudShot(true); }), 50});
    out.push_back({"page_scope", warm(ScopeShot), 50});
    out.push_back({"page_damage", warm(DamageShot), 50});
    // One step past the first help shows the zoom lesson; the next entry goes three steps on, to
    // the fire lesson.
    out.push_back({"page_help_zoom", warm([] { TutorialShot(1); }), 50});
    out.push_back({"page_help_fire", warm([] { TutorialShot(3); }), 50});
    out.push_back({"page_xray_help", warm(XRayTutorialShot), 50});
    out.push_back({"page_movement", warm([] { HoldingPanelShot(true); }), 50});
    out.push_back({"page_warning", warm([] { HoldingPanelShot(false); }), 50});
    out.push_back({"page_pause", warm(PauseShot), 50});
    out.push_back({"page_continue", warm(ContinueShot), 50});
    out.push_back({"page_level_complete", warm(LevelCompleteShot), 50});
    out.push_back({"page_level_failed", warm(LevelFailedShot), 50});
    out.push_back({"page_loading", warm(LoadingShot), 20});
}
