/*
 * Builds the service pages, the more-games strip and the social panel as trees of widgets, and
 * hands each tree to the component that runs it. A builder makes the frame, adds the component,
 * then creates the widgets and stores pointers to them in the component's public fields. Texts
 * created empty are placeholders that nothing here fills. Clicks travel the other way, through
 * lambdas that hold the component's raw pointer and call one of its methods. The strip and the
 * social panel return their component to the caller; the four pages return nothing.
 */
#include "scenes/pages/game_service_views.h"

#include <string>

#include "scenes/pages/service_page_parts.h"
#include "scenes/pages/widgets.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/game_service_pages.h"
#include "services/lc_more_games.h"
#include "services/service_settings.h"
#include "services/social_btns_controller.h"

using widgets::At;
using widgets::Glass;
using widgets::Label;
using widgets::Picture;
using widgets::PillButton;
using namespace service_parts;

namespace {

constexpr int kStripOrder = 150;  // over the level's pages, under the services' pages
constexpr int kStripEntries = 8;
constexpr int kBoardRows = 8;
const glm::vec4 kRowTint{1.0f, 1.0f, 1.0f, 0.06f};

// Appends `click` to the button's handlers, so earlier ones stay, and returns the same button so
// that making and wiring it fit in one expression.
engine::Button* Click(engine::Button* button, std::function<void()> click) {
    button->onClick.push_back(std::move(click));
    return button;
}

// The component sits on the page object while `PopUp` points at the card inside it, so the two can
// be handled apart. The name plate's text stays empty here; only its pointer is handed over.
void SignIn(engine::GameObject* root) {
    PageParts p = Page("SignInPage", root, {1000, 680}, "SIGN IN", "icon_target");
    auto* page = p.page->AddComponent<SignInPage>();
    page->PopUp = p.card;
    Label("Desc", p.card, At(kMid, {0, 20}, {940, 60}), "Sign in to keep your scores and achievements", 34, kMuted, engine::FontStyle::Bold);
    engine::Image* plate = Glass("NamePlate", p.card, At(kMid, {0, -80}, {620, 96}));
    Picture("Icon", plate->gameObject(), At({0, 0.5f}, {56, 0}, {64, 64}), "icon_star")->color = widgets::kGold;
    page->PlayerName = Label("PlayerName", plate->gameObject(), At(kMid, {30, 0}, {480, 80}), "", 44, widgets::kGold, engine::FontStyle::Bold);
    Click(PillButton("Btn_GSSignIn", p.card, At({0.5f, 0.0f}, {-190, 90}, {360, 116}), "SIGN IN", "green", {}, "check"),
          [page] { page->SignInClick(); });
    Click(PillButton("Btn_GSCancel", p.card, At({0.5f, 0.0f}, {190, 90}, {360, 116}), "NOT NOW", "grey", {}, "close"),
          [page] { page->CancelClick(); });
}

// Creates a fixed set of kBoardRows rows with empty texts and hands them to the page in order from
// the top, so index 0 of `Rows` is the highest row on the card.
void Leaderboard(engine::GameObject* root) {
    PageParts p = Page("LeaderboardPage", root, {1100, 940}, "LEADERBOARD", "");
    auto* page = p.page->AddComponent<LeaderboardPage>();
    CloseButton(p.card, [page] { page->Close(); });
    // The two tabs; the chosen one is lit.
    struct Tab {
        const char* name;
        const char* caption;
        float x;
        bool today;
        // Address of the page's own field (`AllTimeOn` or `TodayOn`); the loop below writes the
        // lit picture's object through it.
        engine::GameObject** lit;
    };
    const Tab tabs[] = {{"Btn_LBAllTime", "ALL TIME", -200, false, &page->AllTimeOn}, {"Btn_LBToday", "TODAY", 200, true, &page->TodayOn}};
    for (const Tab& t : tabs) {
        // `today` is copied into the lambda because `tabs` is a local table that is gone by the
        // time a click arrives.
        engine::Button* b = Click(PillButton(t.name, p.card, At({0.5f, 1.0f}, {t.x, -150}, {360, 90}), t.caption, "grey", {}),
                                  [page, today = t.today] { page->ShowTab(today); });
        *t.lit = Picture("Lit", b->gameObject(), widgets::Stretch(), "button_orange_pill")->gameObject();
        // The lit picture spans the whole button and would cover its caption, so the caption is
        // repeated on top of it. As a child of the picture it appears and disappears with it.
        Label("Caption", *t.lit, widgets::Stretch(), t.caption, 38, glm::vec4(1.0f), engine::FontStyle::Bold);
    }
    for (int i = 0; i < kBoardRows; ++i) {
        // Rows are 64 high and 72 apart, which leaves a gap of 8. Row 0 is centred at 250 - 40 =
        // 210 and row 7 at 250 - 504 - 40 = -294, so the last one ends at -326, just above the
        // rank plate, whose top is at -342. More rows would run into that plate.
        const float y = 250.0f - i * 72.0f;
        engine::Image* back = widgets::Panel("Row" + std::to_string(i), p.card, At(kMid, {0, y - 40}, {960, 64}), kRowTint);
        LeaderboardPage::Row row;
        row.root = back->gameObject();
        // The top row is written in gold, the others in white.
        const glm::vec4 ink = i == 0 ? widgets::kGold : glm::vec4(1.0f);
        row.rank = Label("Rank", row.root, At({0, 0.5f}, {60, 0}, {90, 60}), "", 38, ink, engine::FontStyle::Bold);
        row.player = Label("Player", row.root, At({0, 0.5f}, {380, 0}, {500, 60}), "", 38, ink, engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft);
        row.score = Label("Score", row.root, At({1, 0.5f}, {-150, 0}, {260, 60}), "", 38, ink, engine::FontStyle::Bold, engine::TextAnchor::MiddleRight);
        page->Rows.push_back(row);
    }
    // Shares its place with the rows: its centre at 60 falls on row 2, centred at 66, so the text
    // is readable only while the rows are hidden or blank.
    page->Empty = Label("Empty", p.card, At(kMid, {0, 60}, {900, 70}), "No scores yet: win a level!", 40, kMuted, engine::FontStyle::Bold);
    engine::Image* you = Picture("YourRankPlate", p.card, At({0.5f, 0.0f}, {0, 80}, {820, 96}), "button_orange_rect");
    page->YourRank = Label("YourRank", you->gameObject(), widgets::Stretch(), "", 40, glm::vec4(1.0f), engine::FontStyle::Bold);
}

// Each tile carries both its medal and its lock; which of them shows is left to the page through
// the pointers in `Tiles`.
void Achievements(engine::GameObject* root) {
    PageParts p = Page("AchievementsPage", root, {1500, 900}, "ACHIEVEMENTS", "");
    auto* page = p.page->AddComponent<AchievementsPage>();
    CloseButton(p.card, [page] { page->Close(); });
    for (int i = 0; i < 10; ++i) {
        // Two rows of five. The column runs from -2 to 2, so tile index 7 gives 7 % 5 - 2 = 0 and
        // lands at (0, -190), in the middle of the lower row. Tiles of 240 by 290 at these steps
        // leave 30 between neighbours both ways.
        const glm::vec2 at{(i % 5 - 2) * 270.0f, i < 5 ? 130.0f : -190.0f};
        engine::GameObject* tile = Glass("Tile" + std::to_string(i + 1), p.card, At(kMid, at, {240, 290}))->gameObject();
        AchievementsPage::Tile t;
        // Medal and lock occupy the same spot as separate objects, each with its icon as a child,
        // so switching one object switches the icon with it. Both are still on when this function
        // ends.
        t.unlocked = Picture("Medal", tile, At({0.5f, 1.0f}, {0, -90}, {150, 150}), "button_circle_orange")->gameObject();
        Picture("Star", t.unlocked, At(kMid, {0, 4}, {96, 96}), "icon_star");
        t.locked = Picture("Locked", tile, At({0.5f, 1.0f}, {0, -90}, {150, 150}), "button_circle_grey")->gameObject();
        Picture("Lock", t.locked, At(kMid, {0, 4}, {84, 84}), "icon_lock");
        t.level = Label("Level", tile, At({0.5f, 0.0f}, {0, 82}, {230, 50}), "", 34, glm::vec4(1.0f), engine::FontStyle::Bold);
        t.when = Label("When", tile, At({0.5f, 0.0f}, {0, 36}, {230, 40}), "", 26, kMuted, engine::FontStyle::Bold);
        // Pushed once its pointers are set, since the list takes a copy. Index i holds the object
        // named "Tile" plus i + 1.
        page->Tiles.push_back(t);
    }
    page->Summary = Label("Summary", p.card, At({0.5f, 0.0f}, {0, 40}, {900, 50}), "", 36, widgets::kGold, engine::FontStyle::Bold);
}

// The buttons only forward to the page's methods; what leaving or staying means is decided there.
void ExitView(engine::GameObject* root) {
    PageParts p = Page("ExitViewPage", root, {1000, 680}, "LEAVING?", "icon_home");
    auto* page = p.page->AddComponent<ExitViewPage>();
    Label("Desc", p.card, At(kMid, {0, 10}, {900, 110}), "Before you go, try our other games!", 38, kMuted, engine::FontStyle::Bold);
    Click(PillButton("Btn_ExitMoreGames", p.card, At(kMid, {0, -100}, {520, 104}), "MORE GAMES", "blue", {}, "menu"),
          [page] { page->MoreGamesClick(); });
    Click(PillButton("Btn_ExitYes", p.card, At({0.5f, 0.0f}, {-190, 90}, {340, 110}), "EXIT", "red", {}, "close"), [page] { page->ExitClick(); });
    Click(PillButton("Btn_ExitStay", p.card, At({0.5f, 0.0f}, {190, 90}, {340, 110}), "STAY", "green", {}, "play"), [page] { page->StayClick(); });
}

}  // namespace

void BuildGameServicePages(engine::GameObject* root) {
    SignIn(root);
    Leaderboard(root);
    Achievements(root);
    ExitView(root);
}

// Fills `MGList` in index order and returns the component, so the caller can keep hold of the
// strip.
LCMoreGames* BuildMoreGamesStrip(engine::GameObject* root) {
    engine::GameObject* canvas = CanvasObject("MoreGamesStrip", root, kStripOrder);
    engine::GameObject* strip = Glass("Strip", canvas, At({0, 0.5f}, {175, -20}, {300, 420}))->gameObject();
    auto* games = strip->AddComponent<LCMoreGames>();
    Label("Title", strip, At({0.5f, 1.0f}, {0, -40}, {280, 50}), "MORE GAMES", 36, widgets::kGold, engine::FontStyle::Bold)->outline = true;
    for (int i = 0; i < kStripEntries; ++i) {
        // All the entries are stacked in one place, so they are meant to be shown one at a time;
        // with several on, they overlap. The white tint leaves an entry's picture in its own
        // colours.
        engine::Image* entry = widgets::Panel("Game" + std::to_string(i), strip, At(kMid, {0, -10}, {256, 256}), glm::vec4(1.0f));
        entry->raycastTarget = true;
        // `i` is captured by value and equals the entry's index in `MGList`, so the two must be
        // kept in step if entries are skipped or reordered.
        entry->gameObject()->AddComponent<engine::Button>()->onClick.push_back([games, i] { games->MGBtnClick(i); });
        games->MGList.push_back(entry->gameObject());
    }
    Label("Play", strip, At({0.5f, 0.0f}, {0, 38}, {280, 44}), "TAP TO PLAY", 30, glm::vec4(1.0f), engine::FontStyle::Bold);
    return games;
}

SocialBtnsController* BuildSocialButtons(engine::GameObject* parent, glm::vec2 anchor, glm::vec2 position) {
    engine::GameObject* holder = widgets::Element("SocialBtns", parent, At(anchor, position, {300, 270}))->gameObject();
    holder->SetActive(false);  // enabling opens the panel: not before its buttons are set
    engine::GameObject* panel = Glass("Panel", holder, widgets::Stretch())->gameObject();
    Label("Title", panel, At({0.5f, 1.0f}, {0, -38}, {280, 50}), "FOLLOW US", 34, widgets::kGold, engine::FontStyle::Bold)->outline = true;
    const std::vector<int>& coins = ServiceSettings::Get().socialCoins;
    auto* social = holder->AddComponent<SocialBtnsController>();
    social->Panel = panel;
    // One row per network, holding the addresses of the controller's fields and the method to
    // call, so a single loop can build and wire them all alike.
    struct Network {
        const char* name;
        const char* caption;
        const char* color;
        engine::GameObject** button;
        engine::Text** coins;
        int* reward;
        void (SocialBtnsController::*click)();
    };
    // The order matters: row i takes its reward from `coins[i]`, so moving a row here gives the
    // networks different rewards unless the setting is reordered too.
    const Network networks[] = {
        {"Btn_Facebook", "FACEBOOK", "blue", &social->FacebookBtn, &social->FBCoinsTxt, &social->FBRewardCoins, &SocialBtnsController::FacebookClick},
        {"Btn_Youtube", "YOUTUBE", "red", &social->YoutubeBtn, &social->YoutubeCoinsTxt, &social->YoutubeRewardCoins, &SocialBtnsController::YoutubeClick},
        {"Btn_Twitter", "TWITTER", "blue", &social->TwitterBtn, &social->TwitterCoinsTxt, &social->TwitterRewardCoins, &SocialBtnsController::TwitterClick},
        {"Btn_Instagram", "INSTAGRAM", "orange", &social->InstagramBtn, &social->InstagramCoinsTxt, &social->InstagramRewardCoins,
         &SocialBtnsController::InstagramClick}};
    // The bound must match the number of rows in `networks`. A settings list shorter than the
    // table is allowed: with two entries, Facebook and Youtube get theirs and the other two get 0.
    for (size_t i = 0; i < 4; ++i) {
        const Network& n = networks[i];
        engine::Button* b = PillButton(n.name, panel, At(kMid, {0, 0}, {270, 96}), n.caption, n.color, {});
        // The method pointer is copied into the lambda, as `networks` does not outlive this
        // function, and is then called on the controller.
        b->onClick.push_back([social, click = n.click] { (social->*click)(); });
        *n.button = b->gameObject();
        *n.reward = i < coins.size() ? coins[i] : 0;
        // Hangs under the button as its child, so it goes on and off with it. The button's lower
        // edge is at -48, which puts this line's centre at -98 and its end at -128, inside the
        // panel's lower edge at -135.
        engine::GameObject* line = widgets::Element("Reward", b->gameObject(), At({0.5f, 0.0f}, {0, -50}, {270, 60}))->gameObject();
        Picture("Coin", line, At(kMid, {-60, 0}, {52, 52}), "icon_coin");
        *n.coins = Label("Coins", line, At(kMid, {44, 0}, {140, 56}), "", 38, widgets::kGold, engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft);
        (*n.coins)->outline = true;
    }
    holder->SetActive(true);
    return social;
}
