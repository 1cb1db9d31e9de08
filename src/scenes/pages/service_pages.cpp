/*
 * Builds the manager objects for ads, notifications and play services, and the pages that go with
 * them. BuildServices creates the managers, then the pages, and hands the loading overlay to
 * AdManager. A typical page is a canvas with a shade and a card; its component sits on the canvas,
 * receives pointers to the widgets it works with, and is called back by the buttons. Sorting
 * orders decide what covers what: the loading overlay lies below the pages and the test advert
 * above both. The ads check page stands apart on a canvas of its own.
 */
#include "scenes/pages/service_pages.h"

#include <string>

#include "scenes/pages/game_service_views.h"
#include "scenes/pages/service_page_parts.h"
#include "scenes/pages/widgets.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ad_controller.h"
#include "services/ad_manager.h"
#include "services/ads_display_check.h"
#include "services/callbacks_controller.h"
#include "services/notification_controller.h"
#include "services/play_services_controller.h"
#include "services/reward_pages.h"
#include "services/service_settings.h"
#include "services/test_ad_screen.h"
#include "services/web_view_controller.h"

using widgets::At;
using widgets::Glass;
using widgets::Label;
using widgets::Picture;
using widgets::PillButton;

namespace service_parts {

// A null parent gives an object at the top of the scene, which BuildAdsCheckPage uses. A higher
// `order` is drawn over a lower one, whatever the order of creation.
engine::GameObject* CanvasObject(const std::string& name, engine::GameObject* parent, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<engine::Canvas>()->sortingOrder = order;
    go->AddComponent<engine::RectTransform>();
    return go;
}

// Returns both objects because callers need each: the page component goes on `page`, and the
// contents go under `card`. The page is still active on return.
PageParts Page(const std::string& name, engine::GameObject* root, glm::vec2 cardSize, const std::string& title, std::string_view icon) {
    engine::GameObject* page = CanvasObject(name, root, kPagesOrder);
    widgets::Panel("Shade", page, widgets::Stretch(), widgets::kShade)->raycastTarget = true;
    engine::GameObject* card = Glass("PopUp", page, At(kMid, {0, 0}, cardSize))->gameObject();
    // A ribbon with the title, and the page's emblem on a glowing disc breaking the top edge.
    Picture("Header", card, At({0.5f, 1.0f}, {0, -6}, {720, 110}), "panel_header");
    Label("Title", card, At({0.5f, 1.0f}, {0, -2}, {680, 96}), title, 54, glm::vec4(1.0f), engine::FontStyle::Bold)->effectColor = kTitleShadow;
    // An empty icon leaves out the disc and the emblem together. The disc is created first so that
    // the emblem lies on top of it.
    if (!icon.empty()) {
        Picture("Glow", card, At({0.5f, 1.0f}, {0, -190}, {210, 210}), "button_circle_orange")->color = {1, 1, 1, 0.9f};
        Picture("Emblem", card, At({0.5f, 1.0f}, {0, -190}, {128, 128}), icon);
    }
    return {page, card};
}

engine::GameObject* CloseButton(engine::GameObject* card, std::function<void()> click) {
    // The route is empty, so the button does only what `click` says and its name goes nowhere.
    engine::Button* b = widgets::RoundButton("Btn_Close", card, {1.0f, 1.0f}, {-20, -20}, 96, "red", "close", {});
    b->onClick.push_back(std::move(click));
    return b->gameObject();
}

}  // namespace service_parts

namespace {
using namespace service_parts;

// Draws a coin with gold text beside it: the coin ends at x -294 and the text starts at -280. The
// text is returned for callers that change it later, as CoinsAdded does; the others ignore it.
engine::Text* CoinLine(engine::GameObject* card, float y, const std::string& text) {
    Picture("Coin", card, At(kMid, {-330, y}, {72, 72}), "icon_coin");
    engine::Text* t = Label("RewardDesc", card, At(kMid, {40, y}, {640, 80}), text, 44, widgets::kGold, engine::FontStyle::Bold,
                            engine::TextAnchor::MiddleLeft);
    t->outline = true;
    return t;
}

void WelcomeGift(engine::GameObject* root) {
    const ServiceSettings& s = ServiceSettings::Get();
    PageParts p = Page("WelcomeGiftPage", root, {980, 700}, "WELCOME GIFT", "icon_gift");
    auto* page = p.page->AddComponent<WelcomeGiftPage>();
    page->PopUp = p.card;
    page->Desc = Label("Desc", p.card, At(kMid, {0, -10}, {860, 110}), "Welcome to the hunt! Take these coins\nfor your first rifle upgrade.", 36,
                       kMuted, engine::FontStyle::Bold);
    // The amount is read from the settings while the page is built, so a later change of
    // WelcomeGiftReward does not alter this line.
    CoinLine(p.card, -110, std::to_string(s.WelcomeGiftReward) + " Coins");
    page->ClaimBtn = PillButton("Btn_Claim", p.card, At({0.5f, 0.0f}, {0, 90}, {440, 116}), "CLAIM", "green", {}, "check");
    // The callback holds a plain pointer to the component. The button hangs below the object that
    // carries this component, so the two belong to the same hierarchy.
    page->ClaimBtn->onClick.push_back([page] { page->claimBtnClick(); });
}

void CoinsAdded(engine::GameObject* root) {
    PageParts p = Page("CoinsAddedPopUp", root, {980, 700}, "COINS ADDED", "icon_coin");
    auto* page = p.page->AddComponent<CoinsAddedPopUp>();
    page->PopUp = p.card;
    page->Desc = Label("Desc", p.card, At(kMid, {0, 0}, {860, 70}), "Thank you for Watching!", 40, kMuted, engine::FontStyle::Bold);
    // The 0 is a placeholder; the text is kept in RewardDesc so that the component can write the
    // real amount.
    page->RewardDesc = CoinLine(p.card, -90, "Your reward 0 Coins");
    // Only the caption uses this number. The click passes no amount, so WatchVideoClick has to get
    // the reward by itself.
    const int again = ServiceSettings::Get().RewardToWatchAnotherVideo;
    engine::Button* watch = PillButton("Btn_WatchVideo", p.card, At({0.5f, 0.0f}, {0, 90}, {600, 116}),
                                       "WATCH VIDEO +" + std::to_string(again), "blue", {}, "video");
    watch->onClick.push_back([page] { page->WatchVideoClick(); });
    page->CloseBtn = CloseButton(p.card, [page] { page->Close(); });
}

void Rate(engine::GameObject* root) {
    PageParts p = Page("RatePage", root, {1040, 720}, "RATE US", "icon_star");
    auto* page = p.page->AddComponent<RatePage>();
    page->PopUp = p.card;
    page->Desc = Label("Desc", p.card, At(kMid, {0, 10}, {900, 110}), "How do you like the hunt?", 36, kMuted, engine::FontStyle::Bold);
    // Stars are numbered from 1 for StarClick, but FillStars is indexed from 0, so star 3 is
    // FillStars[2]. Their centres run from -260 to 260 in steps of 130, with star 3 in the middle.
    for (int i = 1; i <= 5; ++i) {
        const glm::vec2 at{(i - 3) * 130.0f, -110.0f};
        engine::Image* slot = Picture("Star" + std::to_string(i), p.card, At(kMid, at, {112, 112}), "icon_star_outline");
        slot->color = {1.0f, 0.84f, 0.36f, 0.8f};
        slot->raycastTarget = true;
        // `i` is captured by value; a reference would dangle once the loop has ended.
        slot->gameObject()->AddComponent<engine::Button>()->onClick.push_back([page, i] { page->StarClick(i); });
        // The filled star is a child stretched over the outline, so switching it off reveals the
        // outline while the slot itself stays clickable.
        engine::Image* fill = Picture("Fill", slot->gameObject(), widgets::Stretch(), "icon_star");
        fill->color = widgets::kGold;
        page->FillStars.push_back(fill->gameObject());
    }
    engine::Button* rate = PillButton("Btn_Rate", p.card, At({0.5f, 0.0f}, {0, 90}, {460, 116}), "RATE NOW", "green", {}, "star");
    rate->onClick.push_back([page] { page->RateClick(); });
    page->RateBtn = rate->gameObject();
    // Takes exactly the same place and size as the rate button. The component keeps both objects,
    // so that one can be shown in place of the other.
    engine::Button* thanks = PillButton("Btn_ThankYou", p.card, At({0.5f, 0.0f}, {0, 90}, {460, 116}), "THANK YOU", "blue", {}, "check");
    thanks->onClick.push_back([page] { page->ThankYouClick(); });
    page->ThankYouBtn = thanks->gameObject();
}

void Share(engine::GameObject* root) {
    PageParts p = Page("SharePage", root, {980, 700}, "SHARE", "icon_share");
    auto* page = p.page->AddComponent<SharePage>();
    page->PopUp = p.card;
    page->Desc = Label("Desc", p.card, At(kMid, {0, -20}, {860, 130}), "Tell your friends about the hunt!", 36, kMuted, engine::FontStyle::Bold);
    // The line is built as text, so a ShareCoins of 50 reads "+50 Coins".
    CoinLine(p.card, -130, std::string("+").append(std::to_string(ServiceSettings::Get().ShareCoins)).append(" Coins"));
    engine::Button* share = PillButton("Btn_Share", p.card, At({0.5f, 0.0f}, {0, 90}, {460, 116}), "SHARE", "blue", {}, "share");
    share->onClick.push_back([page] { page->ShareClick(); });
    page->CloseBtn = CloseButton(p.card, [page] { page->Close(); });
}

// Skips Page because there is no titled card here: the advert image takes its place, centred on a
// darker shade.
void MenuAd(engine::GameObject* root) {
    engine::GameObject* go = CanvasObject("MenuAdPage", root, kPagesOrder);
    widgets::Panel("Shade", go, widgets::Stretch(), {0.0f, 0.0f, 0.0f, 0.78f})->raycastTarget = true;
    auto* page = go->AddComponent<MenuAdPage>();
    // The white tint leaves the colours of a picture put here later unchanged.
    page->MenuAdImg = widgets::Panel("MenuAdImg", go, At(kMid, {0, 0}, {1280, 720}), glm::vec4(1.0f));
    page->MenuAdImg->raycastTarget = true;
    // The whole image is one button. The close button is a child in its corner and has its own
    // handler, so closing and opening the advert are separate clicks.
    page->MenuAdImg->gameObject()->AddComponent<engine::Button>()->onClick.push_back([page] { page->MenuAdClick(); });
    engine::Button* close = widgets::RoundButton("Btn_Close", page->MenuAdImg->gameObject(), {1.0f, 1.0f}, {-10, -10}, 96, "red", "close", {});
    close->onClick.push_back([page] { page->Close(); });
    page->CloseBtn = close->gameObject();
}

void WatchVideo(engine::GameObject* root) {
    PageParts p = Page("WatchVideoPage", root, {980, 640}, "FREE GUN", "icon_video");
    auto* page = p.page->AddComponent<WatchVideoPage>();
    Label("Desc", p.card, At(kMid, {0, -40}, {860, 130}), "Watch a short video and this gun is yours,\nfree of charge!", 36, kMuted,
          engine::FontStyle::Bold);
    // The gun shop adds what the watch button does.
    page->watchNUnlockBtn = PillButton("Btn_WatchNUnlock", p.card, At({0.5f, 0.0f}, {0, 90}, {560, 116}), "WATCH & UNLOCK", "green", {}, "video")
                                ->gameObject();
    page->CloseBtn = CloseButton(p.card, [page] { page->Close(); });
}

// Its order of 190 keeps it under the service pages at 200, so a page that opens during loading
// stays visible. The shade blocks pointers while the overlay is on.
engine::GameObject* LoadingOverlay(engine::GameObject* root) {
    engine::GameObject* go = CanvasObject("Loading", root, kLoadingOrder);
    widgets::Panel("Shade", go, widgets::Stretch(), {0.02f, 0.03f, 0.04f, 0.92f})->raycastTarget = true;
    Label("Text", go, At(kMid, {0, 0}, {800, 90}), "LOADING...", 54, glm::vec4(1.0f), engine::FontStyle::Bold)->outline = true;
    // Starts hidden; the returned object ends up in AdManager::Loading, which is how it can be
    // switched on.
    go->SetActive(false);
    return go;
}

void TestAd(engine::GameObject* root) {
    engine::GameObject* go = CanvasObject("TestAdScreen", root, kTestAdOrder);
    auto* screen = go->AddComponent<TestAdScreen>();
    // The visuals hang under a separate child, so the overlay can be switched off while the
    // TestAdScreen component on the canvas stays active.
    engine::GameObject* overlay = widgets::Element("Overlay", go, widgets::Stretch())->gameObject();
    screen->mg_Overlay = overlay;
    widgets::Panel("Back", overlay, widgets::Stretch(), {0.05f, 0.07f, 0.1f, 1.0f})->raycastTarget = true;
    // The "advert": the game's own emblem and title on a lit card.
    engine::GameObject* art = Glass("Art", overlay, At(kMid, {0, 90}, {1100, 520}))->gameObject();
    Picture("Disc", art, At(kMid, {0, 90}, {260, 260}), "button_circle_green");
    Picture("Emblem", art, At(kMid, {0, 90}, {150, 150}), "icon_target");
    Label("Game", art, At(kMid, {0, -100}, {1000, 100}), "PRIMEVAL HUNT", 80, widgets::kGold, engine::FontStyle::Bold)->outline = true;
    Label("Line", art, At(kMid, {0, -190}, {1000, 60}), "Hunt the giants of a lost world", 36, kMuted, engine::FontStyle::Bold);
    engine::Image* tag = Picture("Tag", overlay, At({0, 1}, {300, -70}, {520, 100}), "button_orange_rect");
    screen->txt_Network = Label("Network", tag->gameObject(), widgets::Stretch(), "TEST AD", 42, glm::vec4(1.0f), engine::FontStyle::Bold);
    screen->txt_Kind = Label("Kind", overlay, At({0, 1}, {300, -150}, {520, 50}), "", 30, kMuted, engine::FontStyle::Bold);
    // From the bottom edge up come the progress bar at 110, this countdown at 180 and the reward
    // banner at 290. Their heights of 36, 70 and 110 leave gaps between them.
    screen->txt_Countdown = Label("Countdown", overlay, At({0.5f, 0.0f}, {0, 180}, {900, 70}), "", 44, glm::vec4(1.0f), engine::FontStyle::Bold);
    // The outer object is kept apart from the bar inside it, so the component can hide the whole
    // strip through one and set the fill through the other.
    screen->mg_Progress = widgets::Element("ProgressBar", overlay, At({0.5f, 0.0f}, {0, 110}, {1100, 36}))->gameObject();
    screen->im_Progress = widgets::Bar("Progress", screen->mg_Progress, widgets::Stretch(), widgets::kGold);
    engine::Button* close = widgets::RoundButton("Btn_AdClose", overlay, {1, 1}, {-80, -80}, 110, "red", "close", {});
    // With an empty route the name is passed by hand, so OnBtnClick can tell closing from
    // skipping.
    close->onClick.push_back([screen] { screen->OnBtnClick("Btn_AdClose"); });
    screen->mg_Close = close->gameObject();
    engine::Button* skip = PillButton("Btn_AdSkip", overlay, At({1, 0}, {-220, 110}, {320, 104}), "SKIP", "grey", {}, "next");
    skip->onClick.push_back([screen] { screen->OnBtnClick("Btn_AdSkip"); });
    screen->mg_Skip = skip->gameObject();
    engine::Image* reward = Picture("Reward", overlay, At({0.5f, 0.0f}, {0, 290}, {620, 110}), "button_green_rect");
    Picture("Check", reward->gameObject(), At({0, 0.5f}, {70, 0}, {70, 70}), "icon_check");
    Label("Text", reward->gameObject(), At(kMid, {40, 0}, {480, 90}), "REWARD EARNED", 44, glm::vec4(1.0f), engine::FontStyle::Bold);
    screen->mg_Reward = reward->gameObject();
}
}  // namespace

// `root` must not be null, since its transform is used directly. `menuAtStart` is inverted twice
// below: when true, both the test start and the sign-in at start are off.
AdManager* BuildServices(engine::GameObject* root, bool menuAtStart) {
    engine::GameObject* managers = engine::GameObject::Create("AdManager", root->transform());
    auto* ads = managers->AddComponent<AdManager>();
    ads->ApplySettings();
    // Set after ApplySettings, so the value from the parameter is the one that stays.
    ads->IsTestStart = !menuAtStart;
    managers->AddComponent<CallbacksController>();
    managers->AddComponent<AdController>();
    managers->AddComponent<NotificationController>()->ApplySettings();
    auto* play = managers->AddComponent<PlayServicesController>();
    play->UnlockAchievementsInLvls = ServiceSettings::Get().UnlockAchievementsInLvls;
    play->SignInAtStart = !menuAtStart;
    managers->AddComponent<WebViewController>();
    // The pages come after the managers, so every manager component already exists when they are
    // built.
    ads->Loading = BuildServicePages(root);
    return ads;
}

// Builds the set of pages under one root. Only the loading overlay is returned; the other pages
// keep their widgets in their own components.
engine::GameObject* BuildServicePages(engine::GameObject* root) {
    engine::GameObject* loading = LoadingOverlay(root);
    WelcomeGift(root);
    CoinsAdded(root);
    Rate(root);
    Share(root);
    MenuAd(root);
    WatchVideo(root);
    BuildGameServicePages(root);
    BuildMoreGamesStrip(root);
    TestAd(root);
    return loading;
}

// Each action string serves as object name, caption and the value given to OnBtnClick, so
// correcting a spelling here also changes the action that is sent.
void BuildAdsCheckPage() {
    static const char* const kActions[] = {"AdmobInterstitalLoad",  "AdmobInterstitialShow",      "AdmobRewardedlLoad",
                                           "AdmobRewardedShow",     "UnityInterstitalShow",       "UnityRewardedShow",
                                           "IronSourceInterstitalLoad", "IronSourceInterstitialShow", "IronSourceRewardedShow",
                                           "IronSourceValidate"};
    engine::GameObject* canvas = CanvasObject("AdsCheckSamplePage", nullptr, 0);
    widgets::Panel("Back", canvas, widgets::Stretch(), {0.05f, 0.07f, 0.1f, 1.0f});
    auto* page = canvas->AddComponent<AdsCheckSamplePage>();
    // The checker sits on the same object as the page, which reaches it through this pointer.
    page->check = canvas->AddComponent<AdsDisplayCheck>();
    widgets::Route route = [page](const std::string& name) { page->OnBtnClick(name); };
    // The bound equals the length of kActions and has to change with it. Even indices go left and
    // odd ones right, and i / 2 gives the row: index 0 is at (-330, 340), index 5 at (330, 40) and
    // index 9 at (330, -260).
    for (int i = 0; i < 10; ++i) {
        const glm::vec2 at{(i % 2 == 0 ? -330.0f : 330.0f), 340.0f - (i / 2) * 150.0f};
        PillButton(kActions[i], canvas, At(kMid, at, {620, 110}), kActions[i], i % 2 == 0 ? "blue" : "green", route);
    }
    PillButton("Btn_Back", canvas, At({0, 1}, {200, -80}, {300, 100}), "BACK", "grey", route, "back");
}
