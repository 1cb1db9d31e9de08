/*
 * Connects the local game service and the desktop exit view to the pages in the scene. Each page
 * claims its class's instance in Awake and installs a hook that looks the instance up when called,
 * so the hook opens whichever page is live at that moment. The leaderboard and achievements pages
 * read the service afresh on opening, and the sign-in page sends its result back through
 * SignInAnswer.
 */
#include "services/game_service_pages.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "services/android_bridge.h"
#include "services/bridge_links.h"
#include "services/local_game_service.h"
#include "services/local_push_scheduler.h"
#include "services/play_services_controller.h"
#include "services/reward_pages.h"
#include "services/service_settings.h"
#include "services/web_view_controller.h"

namespace {

LocalGameService& Service() { return LocalGameService::Get(); }

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->text = s;
}

// The start of today (UTC) on the scheduler's clock, which tests and --set can move.
int64_t StartOfToday() {
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(LocalPushScheduler::Now().time_since_epoch()).count();
    // Epoch seconds count days of 86400 from midnight UTC, so the remainder is the time since
    // midnight: 200000 % 86400 is 27200, which gives 172800, the start of the third day.
    return now - now % 86400;
}

std::string Date(int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm parts{};
    // Uses the caller's buffer and UTC, in step with the times the service stores.
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%d %b %Y", &parts);
    return text;
}

// A screen the service shows: it opens the live page of its class.
template <class Page>
void ServeScreen(Page* page, std::function<void()>& hook) {
    ClaimPage(Page::instance, page);
    hook = [] {
        if (Page* live = Page::instance) live->Open();
    };
}

template <class Page>
void LeaveScreen(Page* page, std::function<void()>& hook) {
    ReleasePage(Page::instance, page);
    // If another page of the class is the instance by now, the hook must stay, since it serves
    // that page too.
    if (!Page::instance) hook = nullptr;
}

}  // namespace

// [SECTION] sign-in

void SignInPage::Awake() {
    ClaimPage(instance, this);
    Service().signInPage = [] {
        if (SignInPage* page = instance) page->Open();
        else Service().SignInAnswer(false, "");
    };
}

void SignInPage::OnDestroy() {
    ReleasePage(instance, this);
    if (!instance) Service().signInPage = nullptr;
}

std::string SignInPage::DefaultName() {
    const std::string& set = ServiceSettings::Get().playerName;
    if (!set.empty()) return set;
    const char* login = std::getenv("USER");
    std::string name = login && *login ? login : "Hunter";
    // Cuts the login name to 24 bytes; a name from the settings has already returned above at its
    // full length.
    if (name.size() > 24) name.resize(24);
    return name;
}

void SignInPage::Open() {
    SetText(PlayerName, DefaultName());
    gameObject()->SetActive(true);
    DropIn(PopUp);
}

void SignInPage::SignInClick() {
    // The page is hidden before the answer, because the answer runs the waiting callback, which
    // then finds the page already closed.
    gameObject()->SetActive(false);
    Service().SignInAnswer(true, PlayerName ? PlayerName->text : DefaultName());
}

void SignInPage::CancelClick() {
    gameObject()->SetActive(false);
    // A refusal must be sent too, so that the waiting callback hears that the sign-in ended.
    Service().SignInAnswer(false, "");
}

// [SECTION] leaderboard

void LeaderboardPage::Awake() { ServeScreen(this, Service().leaderboardPage); }
void LeaderboardPage::OnDestroy() { LeaveScreen(this, Service().leaderboardPage); }

void LeaderboardPage::Open() {
    gameObject()->SetActive(true);
    // Each opening starts on the all-time tab, whatever was shown last.
    ShowTab(false);
}

void LeaderboardPage::ShowTab(bool today) {
    ShowingToday = today;
    engine::SetActive(TodayOn, today);
    engine::SetActive(AllTimeOn, !today);
    const std::string& board = Service().defaultLeaderboard();
    // Zero is the epoch itself, so the all-time tab takes in every stored score with an ordinary
    // time.
    const int64_t since = today ? StartOfToday() : 0;
    // Asks for no more scores than there are rows. With ten rows and three players, rows 0 to 2
    // are filled and rows 3 to 9 are hidden.
    const std::vector<LocalGameService::Score> best = Service().Best(board, since, static_cast<int>(Rows.size()));
    for (size_t i = 0; i < Rows.size(); ++i) {
        const bool shown = i < best.size();
        engine::SetActive(Rows[i].root, shown);
        if (!shown) continue;
        SetText(Rows[i].rank, std::to_string(i + 1));
        SetText(Rows[i].player, best[i].player);
        SetText(Rows[i].score, std::to_string(best[i].score));
    }
    if (Empty) Empty->gameObject()->SetActive(best.empty());
    // Ranked over the whole board rather than the rows on screen, so a player below the last row
    // still gets a place; 0 means no score in the chosen period.
    const int rank = Service().Rank(board, since);
    SetText(YourRank, rank > 0 ? Service().userName() + "  -  YOUR RANK #" + std::to_string(rank) : Service().userName() + "  -  NO SCORE YET");
}

void LeaderboardPage::Close() { gameObject()->SetActive(false); }

// [SECTION] achievements

void AchievementsPage::Awake() { ServeScreen(this, Service().achievementsPage); }
void AchievementsPage::OnDestroy() { LeaveScreen(this, Service().achievementsPage); }

void AchievementsPage::Open() {
    gameObject()->SetActive(true);
    const PlayServicesController* play = PlayServicesController::instance;
    std::vector<std::string> ids;
    // Without the controller the id list stays empty, so each tile shows as locked, with "-" for
    // its level.
    if (play) ids.assign(std::begin(play->AchievementIds), std::end(play->AchievementIds));
    const std::vector<LocalGameService::Achievement> states = Service().Achievements(ids);
    int unlocked = 0;
    for (size_t i = 0; i < Tiles.size(); ++i) {
        // Achievements returns one state per id in the order asked, so the same index links tile,
        // id and state; tiles beyond the ids count as locked.
        const bool on = i < states.size() && states[i].unlocked;
        unlocked += on;
        engine::SetActive(Tiles[i].locked, !on);
        engine::SetActive(Tiles[i].unlocked, on);
        // The level list has a length of its own, so it is checked apart from the states.
        const bool listed = play && i < play->UnlockAchievementsInLvls.size();
        SetText(Tiles[i].level, listed ? "LEVEL " + std::to_string(play->UnlockAchievementsInLvls[i]) : "-");
        SetText(Tiles[i].when, on ? Date(states[i].time) : "LOCKED");
    }
    SetText(Summary, std::to_string(unlocked) + " OF " + std::to_string(Tiles.size()) + " UNLOCKED");
}

void AchievementsPage::Close() { gameObject()->SetActive(false); }

// [SECTION] exit page

void ExitViewPage::Awake() {
    ClaimPage(instance, this);
    DesktopExitView::show = [](const std::string& link) {
        if (ExitViewPage* page = instance) page->Open(link);
    };
    DesktopExitView::hide = [] {
        if (ExitViewPage* page = instance) page->Close();
    };
}

void ExitViewPage::OnDestroy() {
    ReleasePage(instance, this);
    // Both hooks go together, and only when no other exit page has taken over as instance.
    if (!instance) DesktopExitView::show = nullptr, DesktopExitView::hide = nullptr;
}

void ExitViewPage::Open(const std::string& link) {
    Link = link;
    gameObject()->SetActive(true);
}

void ExitViewPage::MoreGamesClick() { OpenBridgeLink(Link); }

void ExitViewPage::ExitClick() {
    if (WebViewController* web = WebViewController::instance) web->ExitApp("");
}

// Staying is the back key's second press: the web view closes the page.
void ExitViewPage::StayClick() {
    if (WebViewController* web = WebViewController::instance) web->BackPressedAction();
    else Close();
}

void ExitViewPage::Close() { gameObject()->SetActive(false); }
