// "0_Menu": the menu's canvas and its roots (the main menu with its pages and the level
// selection under `MenuObj`, the gun shop under `UpgradeObj`, the exit prompt on top), the
// main page and the settings page.
#include <string>

#include "scenes/pages/front_parts.h"
#include "scenes/pages/game_service_views.h"
#include "scenes/pages/front_scenes.h"
#include "scenes/pages/in_level_parts.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/state/checkslidervalue.h"
#include "game/state/static_variables.h"
#include "game/state/update_coin_count.h"
#include "services/ad_manager.h"
#include "services/external_interface_handler.h"
#include "services/play_services_controller.h"
#include "services/social_btns_controller.h"
#include "ui/front/button_effects.h"
#include "ui/front/exit_pop_up.h"
#include "ui/front/menu_handler.h"
#include "ui/front/menu_navigation.h"
#include "ui/front/page_anim_handler.h"
#include "ui/front/settings_page.h"

using widgets::At;
using widgets::Label;
using widgets::Picture;
using widgets::PillButton;
using widgets::RoundButton;
using widgets::Stretch;
using Slide = TweenHandler::e_SlideFrom;

namespace front {

namespace {

// Two pictures on one button, one shown at a time (sound on / off, signed in / out).
void TwoFaces(engine::Button* button, const char* on, const char* off, engine::GameObject** onFace, engine::GameObject** offFace) {
    // Both faces stay active on return, and the caller or the menu decides which one shows.
    engine::GameObject* go = button->gameObject();
    // The button's own "Icon" child would show behind the two faces, so it is switched off; a
    // button without one is left as it is.
    if (engine::Transform* icon = go->transform()->Find("Icon")) icon->gameObject()->SetActive(false);
    // The faces scale with the button: at 120 wide, each is 67.2 across and sits 5.4 above the
    // centre.
    const float d = go->GetComponent<engine::RectTransform>()->sizeDelta.x;
    *onFace = Picture("On", go, At(kMid, {0, d * 0.045f}, glm::vec2(d * 0.56f)), std::string("icon_") + on)->gameObject();
    *offFace = Picture("Off", go, At(kMid, {0, d * 0.045f}, glm::vec2(d * 0.56f)), std::string("icon_") + off)->gameObject();
}

// What the services' buttons of the main page do: sign in, the leaderboard and achievement
// screens, the more-games page (with its badge), and the social button beside the promotion button.
void ServiceButton(engine::Button* button, float y) {
    // The object's name selects the action, so the names in MainPage's table must match these
    // strings exactly.
    const std::string name = button->gameObject()->name;
    std::function<void()> click;
    if (name == "Btn_SignIn") {
        // The controller is looked up at click time and not captured, so the menu can be built
        // before it exists; with no instance the click does nothing. The AdManager handlers below
        // work the same way.
        click = [] {
            if (PlayServicesController* play = PlayServicesController::instance) play->SignIn();
        };
    } else if (name == "Btn_LB") {
        click = [] {
            if (AdManager* ads = AdManager::instance) ads->ShowLeaderBoards();
        };
    } else if (name == "Btn_Ach") {
        click = [] {
            if (AdManager* ads = AdManager::instance) ads->ShowAchievements();
        };
    } else if (name == "Btn_MG") {
        engine::Image* badge = Picture("Badge", button->gameObject(), At({1, 1}, {-12, -12}, {48, 48}), "button_circle_red");
        // The count starts as an empty string, and the component on the same object is there to
        // fill it.
        Label("Count", badge->gameObject(), Stretch(), "", 30, glm::vec4(1.0f), engine::FontStyle::Bold)->gameObject()->AddComponent<UpdateMoregamesCount>();
        click = [] {
            if (AdManager* ads = AdManager::instance) ads->ShowMoreGames();
        };
    } else if (name == "Btn_Promo") {
        // Built as a sibling of the button, not a child, at the same height: the button is centred
        // at x -100 from the right edge and the social button at -320.
        SocialBtnsController* social = BuildSocialButtons(button->transform()->parent()->gameObject(), {1, 1}, {-320, y});
        click = [social] {
            AdManager* ads = AdManager::instance;
            if (!ads) return;
            // The click is a toggle: an open panel is hidden, and a closed or absent panel leads
            // to the show call.
            if (social->Panel && social->Panel->activeSelf()) ads->HideSocialBtns();
            else ads->ShowSocialBtns();
        };
    }
    // A name without a branch leaves `click` empty. Pushing it anyway would make the button throw
    // std::bad_function_call when pressed.
    if (click) button->onClick.push_back(std::move(click));
}

// The three labels share one holder, so a single slide moves the whole title and their offsets to
// each other stay fixed.
void TitleArt(engine::GameObject* page) {
    engine::GameObject* title = widgets::Element("Title", page, At({0.5f, 1.0f}, {0, -250}, {1400, 330}))->gameObject();
    in_level::Builder::Animate(title, Slide::Up, 0.0f);
    engine::Text* big = Label("Primeval", title, At(kMid, {0, 40}, {1400, 190}), "PRIMEVAL", 176, widgets::kGold, engine::FontStyle::Bold);
    big->outline = true;
    big->effectColor = {0.28f, 0.1f, 0.0f, 0.9f};
    big->effectDistance = 5.0f;
    engine::Text* hunt = Label("Hunt", title, At(kMid, {0, -90}, {900, 110}), "H U N T", 92, glm::vec4(1.0f), engine::FontStyle::Bold);
    hunt->outline = true;
    hunt->effectDistance = 4.0f;
    Label("Tagline", title, At(kMid, {0, -160}, {1100, 44}), "TRACK  ·  AIM  ·  SURVIVE", 32, kMuted, engine::FontStyle::Bold);
}

// Fills the first page. Its buttons report their names to MenuHandler through the route, and the
// service buttons get a further handler of their own from ServiceButton.
void MainPage(const front::Builder& b, engine::GameObject* menuObj) {
    MenuHandler* menu = b.menu;
    const widgets::Route route = b.MenuRoute();
    engine::GameObject* page = front::Builder::Page("MainPage", menuObj, "Btn_Play", "");
    // Pages enter this list in build order: BuildMainPages adds the main page first and the
    // settings page second, so swapping the calls changes their indices.
    menu->mg_UIObjs.push_back(page);
    TitleArt(page);
    CoinBalance(page);

    engine::Button* play = LivelyPill("Btn_Play", page, At({0.5f, 0.0f}, {0, 250}, {560, 160}), "PLAY", "green", route, "play", true);
    // LivelyPill returns the button, so the slide is put on its parent, the holder. Animating the
    // button itself would mix the slide with the press effect on the same object.
    in_level::Builder::Animate(play->transform()->parent()->gameObject(), Slide::Down, 0.1f);
    engine::Button* cash = LivelyPill("Btn_FreeCash", page, At({0.5f, 0.0f}, {0, 100}, {420, 100}), "FREE CASH", "orange", route, "gift", false);
    in_level::Builder::Animate(cash->transform()->parent()->gameObject(), Slide::Down, 0.2f);

    // The left column: settings and sound; the right column: the services' buttons.
    engine::Button* settings = RoundButton("Btn_Settings", page, {0, 1}, {100, -100}, 120, "blue", "settings", route);
    in_level::Builder::Animate(settings->gameObject(), Slide::Left, 0.1f);
    engine::Button* sound = RoundButton("Btn_Sound", page, {0, 1}, {100, -240}, 120, "blue", "sound_on", route);
    TwoFaces(sound, "sound_on", "sound_off", &menu->Text_SoundOn, &menu->Text_SoundOff);
    in_level::Builder::Animate(sound->gameObject(), Slide::Left, 0.15f);

    struct Service {
        const char* name;
        const char* icon;
        const char* color;
    };
    const Service services[] = {{"Btn_SignIn", "play", "green"}, {"Btn_LB", "star", "orange"}, {"Btn_Ach", "target", "blue"},
                                {"Btn_MG", "menu", "blue"}, {"Btn_Promo", "video", "orange"}};
    // The column steps down by 128 and each button slides in 0.05 later: y runs -200, -328, -456,
    // -584, -712 and the delay goes from 0.05 to 0.25.
    float y = -200.0f, delay = 0.05f;
    for (const Service& s : services) {
        engine::Button* button = RoundButton(s.name, page, {1, 1}, {-100, y}, 104, s.color, s.icon, route);
        in_level::Builder::Animate(button->gameObject(), Slide::Right, delay);
        // The name is wrapped in a std::string so that the text is compared; == between two const
        // char pointers would compare addresses.
        if (std::string(s.name) == "Btn_SignIn") TwoFaces(button, "play", "check", &menu->spr_SignIn, &menu->spr_SignOut);
        // Needs this button's own `y`, because the social button is lined up with it, so the call
        // comes before the step down.
        ServiceButton(button, y);
        y -= 128.0f, delay += 0.05f;
    }
    // TwoFaces left both pictures on, so the second is hidden and the button starts with its
    // "play" face. The loop fills spr_SignOut, so this has to follow it.
    engine::SetActive(menu->spr_SignOut, false);
}

// A row of the settings card: its name at the left, its control at `controlX`.
engine::Text* RowName(engine::GameObject* card, float y, const std::string& name) {
    // The label is centred at -330 and 360 wide, covering -510 to -150 of the card, which leaves
    // the right side free for the row's control.
    return Label("Name" + name, card, At(kMid, {-330, y}, {360, 70}), name, 40, glm::vec4(1.0f), engine::FontStyle::Bold,
                 engine::TextAnchor::MiddleLeft);
}

// Two routes meet on this page: the sound, quality and full screen buttons report to SettingsPage,
// while BACK reports to MenuHandler, which holds the list of pages.
void SettingsPageView(const front::Builder& b, engine::GameObject* menuObj) {
    engine::GameObject* page = front::Builder::Page("SettingsPage", menuObj, "Btn_SetSound", "Btn_SetBack");
    b.menu->mg_UIObjs.push_back(page);
    // The shade catches pointers over the whole page, so clicks beside the card do not reach what
    // lies beneath.
    widgets::Panel("Shade", page, Stretch(), widgets::kShade)->raycastTarget = true;
    engine::GameObject* card = widgets::Glass("Card", page, At(kMid, {0, 0}, {1100, 800}))->gameObject();
    in_level::Builder::Animate(card, Slide::None, 0.0f);
    Picture("Header", card, At({0.5f, 1.0f}, {0, -6}, {640, 110}), "panel_header");
    Label("Title", card, At({0.5f, 1.0f}, {0, -2}, {600, 96}), "SETTINGS", 56, glm::vec4(1.0f), engine::FontStyle::Bold)->effectColor = {0.25f, 0.1f, 0.0f, 0.6f};

    auto* settings = page->AddComponent<SettingsPage>();
    widgets::Route route = [settings](const std::string& name) { settings->OnBtnClick(name); };

    RowName(card, 200, "SOUND");
    engine::Button* sound = PillButton("Btn_SetSound", card, At(kMid, {230, 200}, {300, 96}), "ON", "blue", route);
    // Relies on PillButton giving its button a child named "Caption" that carries a Text. The
    // label is kept so that SettingsPage can change the "ON" set here.
    settings->Text_Sound = sound->transform()->Find("Caption")->gameObject()->GetComponent<engine::Text>();

    RowName(card, 70, "QUALITY");
    const char* names[] = {"LOW", "MID", "HIGH", "ULTRA"};
    // The index `q` ties three things together: the button's name, its caption and its slot in
    // im_Quality. The centres are 20, 170, 320 and 470, so buttons 140 wide stand 10 apart.
    for (int q = 0; q < 4; ++q) {
        engine::Button* button = PillButton("Btn_Quality" + std::to_string(q), card, At(kMid, {20.0f + q * 150.0f, 70}, {140, 84}), names[q], "grey", route);
        settings->im_Quality[q] = button->GetComponent<engine::Image>();
    }

    RowName(card, -60, "AIM SPEED");
    engine::GameObject* sliderGo = widgets::Element("SensitivitySlider", card, At(kMid, {230, -60}, {500, 60}))->gameObject();
    engine::Image* fill = widgets::Bar("Fill", sliderGo, Stretch(), widgets::kGold);
    // Whole numbers from 0 to 10 give eleven positions. The fill and handle are separate children
    // that the slider is pointed to through their rect transforms.
    auto* slider = sliderGo->AddComponent<engine::Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->fillRect = fill->rectTransform();
    engine::Image* handle = Picture("Handle", sliderGo, At({0, 0.5f}, {0, 0}, {70, 70}), "button_circle_green");
    // The handle lies over the track and would otherwise take the pointer away from the slider's
    // own object.
    handle->raycastTarget = false;
    slider->handleRect = handle->rectTransform();
    // The alpha of 0.01 keeps this image practically invisible while it still serves as the
    // pointer's target.
    auto* track = sliderGo->AddComponent<engine::Image>();  // takes the pointer over the whole track
    track->color = {0, 0, 0, 0.01f};
    sliderGo->AddComponent<Checkslidervalue>()->_Slidervalue = slider;

    RowName(card, -190, "FULL SCREEN");
    engine::Button* full = PillButton("Btn_FullScreen", card, At(kMid, {230, -190}, {300, 96}), "OFF", "blue", route);
    settings->Text_FullScreen = full->transform()->Find("Caption")->gameObject()->GetComponent<engine::Text>();

    // The name must stay equal to the backButton given to Page above, which is how the page's
    // NavScope refers to this button.
    PillButton("Btn_SetBack", card, At({0.5f, 0.0f}, {0, 90}, {360, 110}), "BACK", "orange", b.MenuRoute(), "back");
}
}  // namespace

// Gives a menu page its frame: full stretch, the page animation and a NavScope. The focus and back
// buttons are passed as names because the caller creates them only afterwards; an empty backButton
// means the page names none.
engine::GameObject* Builder::Page(const std::string& name, engine::GameObject* parent, const std::string& firstFocus,
                                  const std::string& backButton) {
    engine::GameObject* page = widgets::Element(name, parent, Stretch())->gameObject();
    page->AddComponent<PageAnimHandler>();
    auto* scope = page->AddComponent<NavScope>();
    scope->firstFocus = firstFocus;
    scope->backButton = backButton;
    // The page is returned inactive, so callers fill it while hidden and something else has to
    // switch it on.
    page->SetActive(false);
    return page;
}

widgets::Route Builder::MenuRoute() const {
    // Copies the pointer so that the lambda does not capture `this`. BuildMenuScene's Builder is a
    // local that is gone by the time a button is clicked, while the MenuHandler lives on in the
    // scene.
    MenuHandler* m = menu;
    return [m](const std::string& name) { m->OnBtnClick(name); };
}

void CoinBalance(engine::GameObject* parent) {
    engine::Image* coins = widgets::Glass("Coins", parent, At({1, 1}, {-190, -70}, {300, 84}));
    // The balance is display only, so it lets pointers pass.
    coins->raycastTarget = false;
    Picture("Coin", coins->gameObject(), At({0, 0.5f}, {46, 0}, {56, 56}), "icon_coin");
    engine::Text* balance = Label("Balance", coins->gameObject(), At(kMid, {30, 0}, {200, 60}), "0", 40, widgets::kGold, engine::FontStyle::Bold);
    balance->outline = true;
    coins->gameObject()->AddComponent<UpdateCoinCount>()->_CoinText = balance;
}

// Makes a hollow frame from four thin strips, leaving the middle open. It extends `inset` beyond
// the parent on each side, hence 2 * inset in the size: an inset of 14 makes it 28 wider and
// taller.
engine::GameObject* GlowFrame(engine::GameObject* parent, float inset, glm::vec4 color) {
    engine::GameObject* frame = widgets::Element("Glow", parent, {{0, 0}, {1, 1}, {0, 0}, {2 * inset, 2 * inset}})->gameObject();
    const float t = 8.0f;
    // Each strip is moved inward by half its thickness so that its outer side meets the frame's
    // edge. None takes pointers, so the frame never blocks the button it surrounds.
    widgets::Panel("Top", frame, {{0, 1}, {1, 1}, {0, -t / 2}, {0, t}}, color)->raycastTarget = false;
    widgets::Panel("Bottom", frame, {{0, 0}, {1, 0}, {0, t / 2}, {0, t}}, color)->raycastTarget = false;
    widgets::Panel("Left", frame, {{0, 0}, {0, 1}, {t / 2, 0}, {t, 0}}, color)->raycastTarget = false;
    widgets::Panel("Right", frame, {{1, 0}, {1, 1}, {-t / 2, 0}, {t, 0}}, color)->raycastTarget = false;
    frame->SetActive(false);
    return frame;
}

// A pill button in a holder that squashes when the button is pressed (and pulses to draw the
// eye); the holder is what slides in with the page.
engine::Button* LivelyPill(const std::string& name, engine::GameObject* parent, const widgets::Placement& at, const std::string& caption,
                           std::string_view color, const widgets::Route& route, std::string_view icon, bool pulse) {
    engine::GameObject* holder = widgets::Element(name + "Holder", parent, at)->gameObject();
    // Reuses the holder's size for the button, so `at` must be a fixed-size placement. A stretched
    // one carries only a size difference, such as 0, and the button would collapse.
    engine::Button* button = PillButton(name, holder, At(kMid, {0, 0}, at.size), caption, color, route, icon);
    button->gameObject()->AddComponent<ButtonClickEffect>();
    if (pulse) button->gameObject()->AddComponent<ButtonHighLightScript>()->delayTime = 1.5f;
    return button;
}

void BuildExitPrompt(const Builder& b) {
    // The component sits on the canvas and not on the panel, so switching the panel off leaves the
    // component active.
    auto* prompt = b.canvas->AddComponent<ExitPopUp>();
    engine::GameObject* root = widgets::Panel("ExitInNoNet", b.canvas, Stretch(), {0.0f, 0.0f, 0.0f, 0.6f})->gameObject();
    root->GetComponent<engine::Image>()->raycastTarget = true;
    auto* scope = root->AddComponent<NavScope>();
    // Focus begins on NO, so a hasty confirm does not choose YES.
    scope->firstFocus = "Btn_No";
    engine::GameObject* panel = widgets::Glass("PopUp", root, At(kMid, {0, 0}, {900, 520}))->gameObject();
    Picture("Header", panel, At({0.5f, 1.0f}, {0, -6}, {600, 104}), "panel_header");
    Label("Title", panel, At({0.5f, 1.0f}, {0, -2}, {560, 90}), "LEAVING?", 54, glm::vec4(1.0f), engine::FontStyle::Bold)->effectColor = {0.25f, 0.1f, 0.0f, 0.6f};
    Label("Question", panel, At(kMid, {0, 40}, {780, 120}), "Do you really want to quit the hunt?", 42, glm::vec4(1.0f), engine::FontStyle::Bold);
    // The handler tests the reference at each click and does nothing once it is empty.
    engine::Ref<ExitPopUp> ref(prompt);
    const widgets::Route route = [ref](const std::string& name) {
        if (ref) ref->OnBtnClick(name);
    };
    prompt->YesBtn = PillButton("Btn_Yes", panel, At({0.5f, 0.0f}, {-190, 100}, {320, 120}), "YES", "red", route, "close")->gameObject();
    prompt->NoBtn = PillButton("Btn_No", panel, At({0.5f, 0.0f}, {190, 100}, {320, 120}), "NO", "green", route, "check")->gameObject();
    prompt->ExitInNoNet = root;
    prompt->PopUp = panel;
}

void BuildMainPages(const Builder& b) {
    engine::GameObject* menuObj = b.menu->MenuObj;
    // Reaches 40 past the canvas on each side, so its borders stay out of view. It also takes
    // pointers, which the shade above it lets through.
    Picture("Backdrop", menuObj, {{0, 0}, {1, 1}, {0, 0}, {80, 80}}, "level_thumb_1")->raycastTarget = true;
    widgets::Panel("Shade", menuObj, Stretch(), {0.02f, 0.03f, 0.02f, 0.3f})->raycastTarget = false;
    MainPage(b, menuObj);
    SettingsPageView(b, menuObj);
}

}  // namespace front

// Creates the canvas and the two roots, then runs the builders. Children added later are drawn
// over earlier ones, so the exit prompt comes after the pages and the focus frame comes last.
void BuildMenuScene() {
    // The first page's large pictures, readied on all cores (the level pictures come later).
    content::ui_art::PrepareUiSprites({"level_thumb_1", "panel_glass", "panel_light", "panel_header", "progress_frame", "progress_fill",
                                       "button_green_pill", "button_orange_pill", "button_circle_blue", "button_circle_orange", "button_circle_green"});
    engine::GameObject* canvas = engine::GameObject::Create("CanvasMenu");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();

    engine::GameObject* menuObj = widgets::Element("MenuObj", canvas, Stretch())->gameObject();
    auto* menu = menuObj->AddComponent<MenuHandler>();
    // Must be set before the builders run, since BuildMainPages reads MenuObj from the handler to
    // find its parent.
    menu->MenuObj = menuObj;
    menu->UpgradeObj = widgets::Element("UpgradeObj", canvas, Stretch())->gameObject();
    // The menu and the gun shop both cover the whole canvas, so the shop's root starts hidden.
    menu->UpgradeObj->SetActive(false);
    const front::Builder b{canvas, menu};
    front::BuildMainPages(b);
    front::BuildLevelSelection(b);
    front::BuildGunShop(b);
    front::BuildExitPrompt(b);
    auto* nav = canvas->AddComponent<MenuNavigation>();
    nav->focusFrame = front::GlowFrame(canvas, 14.0f, {1.0f, 0.9f, 0.45f, 1.0f});
}
