// The result screens: level complete (shot counters, the level's coins and the balance counting
// up, next / retry / double reward / free cash / share, the social button and the more-games
// strip beside the card) and level failed (the reason, 50 coins,
// retry / menu / free cash), and the continue page (a heart in a draining ring, a video button).
#include <string>

#include "scenes/pages/game_service_views.h"
#include "scenes/pages/in_level_parts.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/level/in_game_ui_handler.h"
#include "ui/level/resume_page.h"
#include "services/lc_more_games.h"

using widgets::At;
using widgets::Glass;
using widgets::Label;
using widgets::Picture;
using widgets::PillButton;
using Slide = TweenHandler::e_SlideFrom;

namespace {

constexpr glm::vec2 kMid{0.5f, 0.5f};
const glm::vec4 kMuted{0.78f, 0.86f, 0.82f, 1.0f};

// A glass card popping in, with its title on a strip tinted `titleColor` (white keeps its orange).
engine::GameObject* Card(engine::GameObject* page, glm::vec2 size, const std::string& title, glm::vec4 titleColor) {
    engine::GameObject* card = Glass("Card", page, At(kMid, {0, 0}, size))->gameObject();
    in_level::Builder::Animate(card, Slide::None, 0.0f);
    Picture("Header", card, At({0.5f, 1.0f}, {0, -6}, {700, 110}), "panel_header")->color = titleColor;
    Label("Title", card, At({0.5f, 1.0f}, {0, -2}, {660, 96}), title, 56, glm::vec4(1.0f), engine::FontStyle::Bold)->effectColor = {0.25f, 0.1f, 0.0f, 0.6f};
    return card;
}

// A counter row: icon, name, and the count text it returns.
engine::Text* CounterRow(engine::GameObject* card, float y, const char* icon, glm::vec4 iconTint, const std::string& name) {
    engine::Image* row = Picture(std::string("Row") + name, card, At(kMid, {-280, y}, {500, 70}), "panel_glass");
    Picture("Icon", row->gameObject(), At({0, 0.5f}, {46, 0}, {48, 48}), std::string("icon_") + icon)->color = iconTint;
    Label("Name", row->gameObject(), At({0, 0.5f}, {220, 0}, {260, 60}), name, 34, kMuted, engine::FontStyle::Bold,
          engine::TextAnchor::MiddleLeft);
    return Label("Count", row->gameObject(), At({1, 0.5f}, {-70, 0}, {110, 60}), "0", 42, widgets::kGold, engine::FontStyle::Bold,
                 engine::TextAnchor::MiddleRight);
}

// A coin amount: caption over a coin and a big number; returns the number's text.
engine::Text* CoinAmount(engine::GameObject* card, glm::vec2 at, const std::string& caption, int fontSize) {
    Label("Caption", card, At(kMid, at + glm::vec2(0, 56), {420, 44}), caption, 30, kMuted, engine::FontStyle::Bold);
    const float coin = fontSize * 0.95f;
    Picture("Coin", card, At(kMid, at + glm::vec2(-120, 0), {coin, coin}), "icon_coin");
    engine::Text* amount = Label(caption, card, At(kMid, at + glm::vec2(80, 0), {300, fontSize * 1.2f}), "0", fontSize, widgets::kGold,
                                 engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft);
    amount->outline = true;
    return amount;
}

void LevelComplete(const in_level::Builder& b) {
    InGameUIHandler* ui = b.ui;
    ui->mg_LC = b.Page("LevelComplete", true);
    engine::GameObject* card = Card(ui->mg_LC, {1240, 840}, "LEVEL COMPLETE", glm::vec4(1.0f));
    for (int s = 0; s < 3; ++s) {
        const float x = (s - 1) * 96.0f;
        ui->im_Stars.push_back(
            Picture("Star", card, At({0.5f, 1.0f}, {x, s == 1 ? -140.0f : -152.0f}, glm::vec2(s == 1 ? 104.0f : 84.0f)), "star_gold"));
    }
    // Under the stars, clear of the reward's caption below it on the right.
    ui->Text_StarLine = Label("Text_StarLine", card, At({0.5f, 1.0f}, {0, -214}, {620, 40}), "", 30, kMuted, engine::FontStyle::Bold);
    ui->Text_Headshots = CounterRow(card, 100, "target", widgets::kDanger, "Head shots");
    ui->Text_Brainshots = CounterRow(card, 20, "xray", {0.45f, 0.85f, 1.0f, 1.0f}, "Brain shots");
    ui->Text_HeartShots = CounterRow(card, -60, "heart", widgets::kDanger, "Heart shots");
    ui->Text_Lungshots = CounterRow(card, -140, "bullet", {0.9f, 0.9f, 0.9f, 1.0f}, "Lung shots");

    ui->Text_LevelRewards = CoinAmount(card, {300, 80}, "LEVEL REWARD", 70);
    ui->Text_TotalRewards = CoinAmount(card, {300, -70}, "BALANCE", 50);

    PillButton("Btn_LCRetry", card, At({0.5f, 0.0f}, {-420, 96}, {290, 110}), "RETRY", "blue", b.route, "retry");
    PillButton("Btn_NextLevel", card, At({0.5f, 0.0f}, {-80, 96}, {350, 124}), "NEXT", "green", b.route, "next");
    ui->mg_BtnDbleReward = PillButton("Btn_DbleReward", card, At({0.5f, 0.0f}, {280, 96}, {330, 110}), "x2 COINS", "orange", b.route, "video")
                               ->gameObject();
    widgets::RoundButton("Btn_FShare", card, {0.5f, 0.0f}, {520, 96}, 104, "blue", "share", b.route);
    PillButton("Btn_FreeCash", card, At(kMid, {300, -180}, {330, 90}), "FREE 1000", "glass", b.route, "gift");
    // Beside the card: the social button (right); the more-games strip (left) is the services'.
    BuildSocialButtons(ui->mg_LC, {1.0f, 0.5f}, {-175, -20});
    ui->mg_LC->AddComponent<MoreGamesStripHolder>();
}

void LevelFailed(const in_level::Builder& b) {
    InGameUIHandler* ui = b.ui;
    ui->mg_LF = b.Page("LevelFailed", true);
    engine::GameObject* card = Card(ui->mg_LF, {1060, 700}, "LEVEL FAILED", {1.0f, 0.42f, 0.36f, 1.0f});
    ui->Text_LFReason = Label("Text_LFReason", card, At(kMid, {0, 150}, {940, 80}), "The hunt is over.", 44, glm::vec4(1.0f),
                              engine::FontStyle::Bold);
    Label("Consolation", card, At(kMid, {0, 72}, {900, 44}), "You still earned", 30, kMuted);
    Picture("Coin", card, At(kMid, {-80, 0}, {80, 80}), "icon_coin");
    Label("Plus", card, At(kMid, {-10, 0}, {50, 80}), "+", 60, widgets::kGold, engine::FontStyle::Bold);
    ui->Text_LFRewards = Label("Text_LFRewards", card, At(kMid, {80, 0}, {160, 86}), "0", 66, widgets::kGold, engine::FontStyle::Bold,
                               engine::TextAnchor::MiddleLeft);
    ui->Text_LFRewards->outline = true;
    PillButton("Btn_FreeCash", card, At(kMid, {0, -110}, {360, 90}), "FREE 1000", "glass", b.route, "gift");
    PillButton("Btn_LFRetry", card, At({0.5f, 0.0f}, {-190, 96}, {330, 120}), "RETRY", "green", b.route, "retry");
    PillButton("Btn_Menu", card, At({0.5f, 0.0f}, {190, 96}, {330, 120}), "MENU", "blue", b.route, "home");
}

// A dark veil reddened at the edges; in the middle a card asking "CONTINUE?" with the heart in the
// countdown ring and the video button under it.
void ContinuePage(const in_level::Builder& b) {
    engine::GameObject* page = b.Page("Resume", false);
    b.ui->mg_Resume = page;
    auto* resume = page->AddComponent<ResumePage>();
    resume->BG = widgets::Panel("BG", page, widgets::Stretch(), {0.02f, 0.0f, 0.0f, 0.8f})->gameObject();
    Picture("Vignette", resume->BG, widgets::Stretch(), "vignette_damage")->color = {0.7f, 0.05f, 0.02f, 0.75f};

    resume->popUp = Card(page, {760, 780}, "CONTINUE?", {1.0f, 0.42f, 0.36f, 1.0f});
    engine::GameObject* card = resume->popUp;
    constexpr glm::vec2 kRingAt{0, 60};
    Picture("Track", card, At(kMid, kRingAt, {360, 360}), "countdown_track");
    resume->timerRing = Picture("timerRing", card, At(kMid, kRingAt, {360, 360}), "countdown_ring");
    resume->timerRing->type = engine::Image::Type::Filled;
    resume->timerRing->fillMethod = engine::Image::FillMethod::Radial360;
    resume->timerRing->fillOrigin = 2;  // from the top
    resume->timerRing->color = {1.0f, 0.74f, 0.26f, 1.0f};
    engine::Image* heart = Picture("Heart", card, At(kMid, kRingAt + glm::vec2(0, 16), {170, 170}), "icon_heart");
    heart->color = widgets::kDanger;
    resume->Heart = heart->gameObject();
    resume->timeCount = Label("timeCount", card, At(kMid, kRingAt + glm::vec2(0, -78), {200, 36}), "FULL HEALTH", 22, kMuted,
                              engine::FontStyle::Bold);
    Label("Offer", card, At(kMid, {0, -172}, {680, 44}), "Watch a video and keep hunting", 32, glm::vec4(1.0f));
    resume->Continue = PillButton("Btn_Continue", card, At({0.5f, 0.0f}, {0, 96}, {420, 124}), "CONTINUE", "green",
                                  [resume](const std::string&) { resume->ContinueClick(); }, "video")
                           ->gameObject();
}

}  // namespace

namespace in_level {

void BuildResults(const Builder& b) {
    LevelComplete(b);
    LevelFailed(b);
    ContinuePage(b);
    b.ui->mg_Revive = nullptr;
}

}  // namespace in_level
