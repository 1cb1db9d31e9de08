// The gun shop under the menu's UpgradeObj: a sniper and an assault page over the studio's
// stand (statistics, price, buy, step and play buttons), the recommendation panel, the
// watch-to-unlock page and the gun unlock page a purchase opens.
#include <string>

#include "assets/guns/gun_defs.h"
#include "scenes/pages/front_parts.h"
#include "scenes/pages/in_level_parts.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/front/menu_handler.h"
#include "ui/front/menu_navigation.h"
#include "ui/front/page_anim_handler.h"
#include "ui/front/upgrade_manager.h"
#include "ui/front/upgrade_unlock_page.h"
#include "ui/front/watch_video_page.h"

using widgets::At;
using widgets::Label;
using widgets::Picture;
using widgets::PillButton;
using widgets::Stretch;
using Slide = TweenHandler::e_SlideFrom;

namespace front {

namespace {
// One colour per row in StatsBlock's order: accuracy, fire rate, reload, magazine. The value and
// the bar of a row share the same entry, so the order here must follow the rows.
const glm::vec4 kBarColours[4] = {{0.45f, 0.85f, 0.4f, 1.0f}, {1.0f, 0.62f, 0.25f, 1.0f}, {0.4f, 0.75f, 1.0f, 1.0f}, {1.0f, 0.84f, 0.36f, 1.0f}};

// Gun ids start at 1 while the vector starts at 0, so the gun with id n ends up at index n - 1.
// The loop includes kPerType itself for the same reason.
std::vector<GunFigures> FiguresOf(content::GunType type) {
    std::vector<GunFigures> out;
    const content::GunCatalog& guns = content::Guns();
    for (int id = 1; id <= content::GunCatalog::kPerType; ++id) {
        const content::GunDef& g = guns.Get(type, id);
        // The braces fill GunFigures by position, so these values must stay in the order of its
        // fields. The casts keep narrowing conversions out of the braced list.
        out.push_back({g.name, static_cast<float>(g.accuracy), static_cast<float>(g.fireRate), g.reloadTime, static_cast<float>(g.magazine), g.price});
    }
    return out;
}

// Makes a bare rectangle with no picture, used to group buttons so that one Animate call on the
// holder covers them all.
engine::GameObject* Holder(const std::string& name, engine::GameObject* parent, const widgets::Placement& at) {
    return widgets::Element(name, parent, at)->gameObject();
}

// The gun's name over four statistics rows, each a name, a value and a bar.
void StatsBlock(engine::GameObject* card, GunStatsView& view, const char* kind) {
    // The block hands its widgets back through `view`, which the caller owns. Name and values
    // start empty and the bars start full, so they show no gun until someone writes figures into
    // the view.
    view.name = Label("Text_GunName", card, At({0.5f, 1.0f}, {0, -70}, {500, 80}), "", 58, widgets::kGold, engine::FontStyle::Bold);
    view.name->outline = true;
    Label("Kind", card, At({0.5f, 1.0f}, {0, -128}, {500, 40}), kind, 28, kMuted, engine::FontStyle::Bold);
    const char* names[] = {"ACCURACY", "FIRE RATE", "RELOAD", "MAGAZINE"};
    // These arrays hold the addresses of the view's own pointers, so the assignments in the loop
    // land in the caller's GunStatsView. All three arrays and kBarColours share the index i; a new
    // row needs an entry in each.
    engine::Text** texts[] = {&view.accuracy, &view.fireRate, &view.reloadTime, &view.magazine};
    engine::Image** bars[] = {&view.accuracyBar, &view.fireRateBar, &view.reloadTimeBar, &view.magazineBar};
    for (int i = 0; i < 4; ++i) {
        // Rows step down by 105 from 90: 90, -15, -120, -225. The texts sit 26 above that line and
        // the bar 16 below, so the first row has texts at 116 and its bar at 74, and the last bar
        // lies at -241, inside the lower half (320) of a 640-high card.
        const float y = 90.0f - i * 105.0f;
        Label(std::string("Name") + names[i], card, At(kMid, {-100, y + 26}, {280, 40}), names[i], 30, glm::vec4(1.0f), engine::FontStyle::Bold,
              engine::TextAnchor::MiddleLeft);
        *texts[i] = Label(std::string("Text_") + names[i], card, At(kMid, {150, y + 26}, {180, 40}), "", 32, kBarColours[i], engine::FontStyle::Bold,
                          engine::TextAnchor::MiddleRight);
        *bars[i] = widgets::Bar(std::string("im_") + names[i], card, At(kMid, {0, y - 16}, {480, 26}), kBarColours[i]);
    }
}

// Builds one page for `type`, 1 for sniper and 2 for assault, and stores its widgets in pages[type
// - 1]. Button presses go out through `route` by name, so the names given here are part of the
// contract with the shop's click handler.
void ShopPageView(UpgradeManager* shop, engine::GameObject* root, int type, const widgets::Route& route) {
    const bool sniper = type == 1;
    engine::GameObject* page = widgets::Element(sniper ? "SniperPage" : "AssaultPage", root, Stretch())->gameObject();
    page->AddComponent<PageAnimHandler>();
    // Pages start hidden and join mg_UIObjs in build order, the sniper page before the assault
    // page, because BuildGunShop builds type 1 first.
    page->SetActive(false);
    shop->mg_UIObjs.push_back(page);
    UpgradeManager::ShopPage& p = shop->pages[type - 1];
    // UnlockPage reads this list from both pages, so it has to be filled before that page is
    // built.
    p.guns = FiguresOf(sniper ? content::GunType::Sniper : content::GunType::Assault);

    // Tweened elements in this order: the step buttons, the statistics (the only one the
    // watch-to-unlock view brings in), the price and buttons.
    engine::GameObject* steps = Holder("Steps", page, At({0.5f, 0.0f}, {0, 90}, {640, 130}));
    in_level::Builder::Animate(steps, Slide::Down, 0.1f);
    p.mg_BtnPrev = widgets::RoundButton("Btn_PrevUpgrade", steps, kMid, {-250, 0}, 120, "blue", "back", route)->gameObject();
    p.mg_BtnNext = widgets::RoundButton("Btn_NextUpgrade", steps, kMid, {250, 0}, 120, "blue", "next", route)->gameObject();
    Label("Hint", steps, At(kMid, {0, 0}, {240, 50}), "MORE GUNS", 28, kMuted, engine::FontStyle::Bold);

    engine::GameObject* card = widgets::Glass("Stats", page, At({0, 0.5f}, {340, -10}, {560, 640}))->gameObject();
    in_level::Builder::Animate(card, Slide::Left, 0.0f);
    StatsBlock(card, p.stats, sniper ? "SNIPER RIFLE" : "ASSAULT RIFLE");
    if (sniper) {
        // The badge is a child of the sniper card, so it travels with the card's slide. It starts
        // hidden, and the assault page leaves mg_XRay untouched.
        engine::Image* badge = Picture("mg_XRay", card, At({1, 1}, {-10, 10}, {150, 64}), "button_orange_pill");
        Label("Label", badge->gameObject(), At(kMid, {0, 3}, {140, 50}), "X-RAY", 30, glm::vec4(1.0f), engine::FontStyle::Bold);
        badge->gameObject()->SetActive(false);
        shop->mg_XRay = badge->gameObject();
    }

    engine::GameObject* buy = Holder("Purchase", page, At({1, 0}, {-300, 330}, {480, 480}));
    in_level::Builder::Animate(buy, Slide::Right, 0.05f);
    engine::Button* buyButton = PillButton("Btn_Buy", buy, At(kMid, {0, 40}, {400, 120}), "", "orange", route);
    p.mg_BtnBuy = buyButton->gameObject();
    Picture("Coin", p.mg_BtnBuy, At({0, 0.5f}, {70, 6}, {60, 60}), "icon_coin");
    // PillButton names its text child "Caption", and this lookup relies on that name: renaming it
    // there breaks the price here.
    p.Text_Cost = buyButton->transform()->Find("Caption")->gameObject()->GetComponent<engine::Text>();
    // With no icon passed, PillButton leaves the caption centred. Moving it 30 to the right makes
    // room for the coin, which covers 40 to 100 of the button's 400 units.
    p.Text_Cost->rectTransform()->anchoredPosition.x += 30.0f;
    // Shares its place and size with Btn_Buy, so the two are alternatives; this one starts hidden.
    p.mg_BtnYoutube = PillButton("Btn_Youtube", buy, At(kMid, {0, 40}, {400, 120}), "SUBSCRIBE", "red", route, "video")->gameObject();
    p.mg_BtnYoutube->SetActive(false);
    p.mg_BtnPlay = LivelyPill("Btn_Play", buy, At(kMid, {0, -120}, {400, 150}), "PLAY", "green", route, "play", true)
                       ->gameObject();
}

// Builds the message strip hidden and with empty text, and gives the shop both the panel and the
// text. Being made by Glass, the strip also catches taps while it is visible.
void WarnPanel(UpgradeManager* shop, engine::GameObject* root) {
    engine::Image* panel = widgets::Glass("mg_WarnPanel", root, At({0.5f, 1.0f}, {0, -190}, {900, 90}));
    panel->color = {1.0f, 0.55f, 0.35f, 1.0f};
    Picture("Icon", panel->gameObject(), At({0, 0.5f}, {50, 0}, {56, 56}), "icon_shop");
    shop->Text_Warnmsg = Label("Text_Warnmsg", panel->gameObject(), At(kMid, {30, 0}, {780, 70}), "", 34, glm::vec4(1.0f), engine::FontStyle::Bold);
    panel->gameObject()->SetActive(false);
    shop->mg_WarnPanel = panel->gameObject();
}

void WatchPage(UpgradeManager* shop, engine::GameObject* root, const widgets::Route& route) {
    engine::GameObject* page = widgets::Element("WatchVideoPage", root, Stretch())->gameObject();
    // The scope refers to buttons by name, so both strings must match the names passed to
    // PillButton and RoundButton further down.
    auto* scope = page->AddComponent<NavScope>();
    scope->firstFocus = "Btn_WatchUnlock";
    scope->backButton = "Btn_WatchClose";
    auto* watch = page->AddComponent<WatchVideoPage>();
    engine::GameObject* card = widgets::Glass("Card", page, At({1, 0}, {-330, 300}, {560, 420}))->gameObject();
    Picture("Header", card, At({0.5f, 1.0f}, {0, -6}, {540, 96}), "panel_header");
    Label("Title", card, At({0.5f, 1.0f}, {0, -2}, {520, 84}), "FREE GUN!", 50, glm::vec4(1.0f), engine::FontStyle::Bold);
    Label("Desc", card, At(kMid, {0, 50}, {500, 100}), "Watch a short video and this gun is yours to keep.", 32, kMuted);
    // The button and the "not available" text occupy the same spot at the card's bottom, so
    // WatchVideoPage gets a handle on each and only one can sensibly be shown at a time.
    watch->watchNUnlockBtn = PillButton("Btn_WatchUnlock", card, At({0.5f, 0.0f}, {0, 90}, {500, 120}), "WATCH VIDEO", "green", route, "video")->gameObject();
    watch->Text_Unavailable = Label("Text_Unavailable", card, At({0.5f, 0.0f}, {0, 90}, {500, 100}), "Video offers are not available right now.",
                                    32, widgets::kDanger, engine::FontStyle::Bold);
    watch->CloseBtn = widgets::RoundButton("Btn_WatchClose", card, {1, 1}, {-10, -10}, 90, "red", "close", route)->gameObject();
    shop->WatchVideoPageRef = watch;
}

// Must run after both ShopPageView calls, since it takes the gun figures from pages[0] and
// pages[1].
void UnlockPage(UpgradeManager* shop, engine::GameObject* root) {
    engine::GameObject* page = widgets::Element("UpgradeUnlockPage", root, Stretch())->gameObject();
    auto* scope = page->AddComponent<NavScope>();
    // The page has a single button, so it serves as first focus and as the back action alike.
    scope->firstFocus = scope->backButton = "Btn_UnlockClose";
    // The shade covers the whole page and takes pointers, which keeps taps from reaching the shop
    // underneath.
    widgets::Panel("Shade", page, Stretch(), {0.0f, 0.0f, 0.0f, 0.5f})->raycastTarget = true;
    engine::GameObject* banner = widgets::Element("Banner", page, At({0.5f, 1.0f}, {0, -190}, {1000, 140}))->gameObject();
    Picture("Strip", banner, Stretch(), "panel_header");
    engine::Text* title = Label("Title", banner, At(kMid, {0, 6}, {960, 110}), "NEW GUN UNLOCKED!", 70, glm::vec4(1.0f), engine::FontStyle::Bold);
    title->effectColor = {0.25f, 0.1f, 0.0f, 0.6f};

    auto* showcase = page->AddComponent<UpgradeUnlockPage>();
    // This points at the shop's own models rather than owning any, so the shop has to outlive the
    // page; the page is built under the object that carries the shop.
    showcase->models = &shop->models;
    showcase->guns = {shop->pages[0].guns, shop->pages[1].guns};
    for (int type = 1; type <= 2; ++type) {
        // Both cards lie on the same spot, one per gun type, and are stored at type - 1 just like
        // the stats views.
        engine::GameObject* card = widgets::Glass(type == 1 ? "SniperStats" : "AssaultStats", page, At({0, 0.5f}, {340, -10}, {560, 640}))->gameObject();
        StatsBlock(card, showcase->stats[type - 1], type == 1 ? "SNIPER RIFLE" : "ASSAULT RIFLE");
        showcase->mg_StatsCards[type - 1] = card;
    }
    // The close handler tests each Ref before using it, so a missing page or shop skips only its
    // own step.
    engine::Ref<UpgradeManager> shopRef(shop);
    engine::Ref<engine::GameObject> pageRef(page);
    PillButton("Btn_UnlockClose", page, At({0.5f, 0.0f}, {0, 150}, {420, 140}), "GREAT!", "green",
               [shopRef, pageRef](const std::string&) {
                   if (pageRef) pageRef->SetActive(false);
                   // Selecting the current gun again once the page is hidden brings the shop back
                   // to that gun. This button has its own handler and never goes through the
                   // shop's OnBtnClick.
                   if (shopRef) shopRef->SelectGun(shopRef->mi_GunID);
               },
               "check");
    page->SetActive(false);
    shop->mg_UnlockPage = page;
}
}  // namespace

// Attaches the shop to the menu's existing UpgradeObj and builds everything below it. The order
// matters: the gun pages come before UnlockPage, which reads their figures.
void BuildGunShop(const Builder& b) {
    engine::GameObject* root = b.menu->UpgradeObj;
    auto* scope = root->AddComponent<NavScope>();
    scope->firstFocus = "Btn_Play";
    scope->backButton = "Btn_Back";
    auto* shop = root->AddComponent<UpgradeManager>();
    // Every routed button reports just its name. Both gun pages have a Btn_Buy and a Btn_Play, so
    // the handler can't tell from the name which page was pressed. The raw `shop` pointer relies
    // on the shop living on `root`, above these buttons.
    const widgets::Route route = [shop](const std::string& name) { shop->OnBtnClick(name); };
    BuildGunStand(shop);

    engine::GameObject* header = widgets::Element("Header", root, At({0.5f, 1.0f}, {0, -70}, {700, 110}))->gameObject();
    Picture("Strip", header, Stretch(), "panel_header");
    Label("Title", header, At(kMid, {0, 4}, {660, 96}), "GUN SHOP", 54, glm::vec4(1.0f), engine::FontStyle::Bold)->effectColor = {0.25f, 0.1f, 0.0f, 0.6f};
    widgets::RoundButton("Btn_Back", root, {0, 1}, {100, -80}, 110, "orange", "back", route);
    CoinBalance(root);
    ShopPageView(shop, root, 1, route);
    ShopPageView(shop, root, 2, route);
    WarnPanel(shop, root);
    WatchPage(shop, root, route);
    UnlockPage(shop, root);
}

}  // namespace front
