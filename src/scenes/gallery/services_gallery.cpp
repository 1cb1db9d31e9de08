// Gallery shots of the services layer's pages (the game service's and the more-games strip
// among them) and of the desktop test ads, over a level's
// picture, as a player meets them (for `primeval --gallery-only services_`). Nothing is paid
// or stored: the pages are opened without the ad manager behind them.
#include <algorithm>
#include <string>

#include "assets/ui_art/ui_art.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/gallery/gallery.h"
#include "scenes/gallery/gallery_kit.h"
#include "scenes/pages/service_pages.h"
#include "scenes/pages/in_level_pages.h"
#include "services/game_service_pages.h"
#include "services/lc_more_games.h"
#include "services/local_game_service.h"
#include "services/play_services_controller.h"
#include "services/reward_pages.h"
#include "services/service_settings.h"
#include "ui/front/page_anim_handler.h"
#include "ui/level/in_game_ui_handler.h"
#include "services/test_ad_screen.h"

namespace {

namespace g = content::ui_art::gallery;

// A level's picture behind, then the services' pages over it; `open` runs once all is awake.
void Over(int level, std::function<void()> open) {
    engine::GameObject* canvas = g::Stage("", 0);
    g::Picture(canvas, "level_thumb_" + std::to_string(level), {0.5f, 0.5f}, {0, 0}, {0, 0})->rectTransform()->StretchToParent(-40);
    // The pages have to exist before `open` runs, because the callers' lambdas reach them through
    // their static instance pointers.
    BuildServicePages(engine::GameObject::Create("Services"));
    g::RunAtStart(canvas, std::move(open));
}

// Players signed in on this machine in turn, each with a score; the last stays signed in.
void Scores(std::initializer_list<std::pair<const char*, int>> rows) {
    // Fills the board through the real sign-in page, so it may run only once the service pages are
    // awake, as inside an Over callback.
    LocalGameService& service = LocalGameService::Get();
    // The service is a singleton that outlives a single shot, so it is closed before being
    // activated for the gallery's board.
    service.Close();
    service.Activate("gallery-board");
    for (const auto& [name, score] : rows) {
        // The player of the row before is signed out first; otherwise the next name would not
        // start from a fresh sign-in.
        service.SignOut();
        service.Authenticate(false, nullptr);
        SignInPage::instance->PlayerName->text = name;
        SignInPage::instance->SignInClick();
        // Reported after the sign-in, so that the score goes to the name just entered.
        service.ReportScore(score, "gallery-board", nullptr);
    }
}

// The level-complete screen with the strip showing one game's picture and the social button.
void StripShot() {
    engine::GameObject* canvas = g::Stage("", 0);
    g::Picture(canvas, "level_thumb_6", {0.5f, 0.5f}, {0, 0}, {0, 0})->rectTransform()->StretchToParent(-40);
    // Over is not used because the in-level pages have to be built as well, between the background
    // picture and the service pages.
    InGameUIHandler* ui = BuildInLevelPages();
    engine::GameObject* services = engine::GameObject::Create("Services");
    BuildServicePages(services);
    g::RunAtStart(ui->gameObject(), [ui] {
        ui->mg_LC->SetActive(true);
        // The tween is optional: a screen without a PageAnimHandler is simply shown in place.
        if (auto* anim = ui->mg_LC->GetComponent<PageAnimHandler>()) anim->Call_TweenIn();
        ui->IncScore(1800);
        ui->IncTotalScore(9650);
        LCMoreGames* strip = LCMoreGames::instance;
        strip->gameObject()->SetActive(true);
        // Hides each entry before showing the one at index 2, so the picture does not depend on
        // which game the strip would show by itself. The list must hold at least three entries.
        for (engine::GameObject* entry : strip->MGList) entry->SetActive(false);
        strip->MGList[2]->GetComponent<engine::Image>()->sprite = content::ui_art::UiSprite("level_thumb_17");
        strip->MGList[2]->SetActive(true);
    });
}

void TestAdShot(TestAdScreen::Kind kind, const char* network) {
    // The lambda keeps only the pointer to the network's name, so the text must live until the
    // shot runs; the callers pass string literals. The ad is made inside because Show takes it
    // over by move.
    Over(5, [kind, network] {
        TestAdScreen::Ad ad;
        ad.kind = kind;
        ad.network = network;
        TestAdScreen::instance->Show(std::move(ad));
    });
}

}  // namespace

void AddServiceGalleryShots(std::vector<GalleryShot>& out) {
    // Wraps a build so that the painting of the interface pictures happens when the shot runs, not
    // when the list is put together. The build is copied into the returned function, since `warm`
    // is gone by then.
    auto warm = [](std::function<void()> build) {
        return [build] {
            content::ui_art::UiArt::PaintAll();
            build();
        };
    };
    out.push_back({"services_welcome_gift", warm([] { Over(1, [] { WelcomeGiftPage::instance->Open(); }); }), 40});
    out.push_back({"services_coins_added", warm([] {
                       Over(3, [] { CoinsAddedPopUp::instance->Open(250, AdManager::RewardDescType::WatchVideo); });
                   }),
                   200});
    out.push_back({"services_rate", warm([] {
                       Over(7, [] {
                           RatePage::instance->Open();
                           // Clicked after Open, so that the four stars are set on a page already
                           // showing.
                           RatePage::instance->StarClick(4);
                       });
                   }),
                   40});
    out.push_back({"services_share", warm([] { Over(9, [] { SharePage::instance->Open(); }); }), 200});
    out.push_back({"services_menu_ad", warm([] {
                       Over(11, [] {
                           MenuAdPage* page = MenuAdPage::instance;
                           // The picture is put in place before the page is shown, so no ad has to
                           // be loaded for it.
                           page->MenuAdImg->sprite = content::ui_art::UiSprite("level_thumb_13");
                           page->showMenuAd();
                       });
                   }),
                   200});
    out.push_back({"services_watch_video", warm([] { Over(4, [] { WatchVideoPage::Instance->Open(); }); }), 90});
    out.push_back({"services_test_interstitial", warm([] { TestAdShot(TestAdScreen::Kind::Interstitial, "Admob"); }), 150});
    // This and the next shot show the same kind of ad at two moments, 60 and 320 frames in; apart
    // from that only the network name differs.
    out.push_back({"services_test_video", warm([] { TestAdShot(TestAdScreen::Kind::RewardedVideo, "IronSource"); }), 60});
    out.push_back({"services_test_video_reward", warm([] { TestAdShot(TestAdScreen::Kind::RewardedVideo, "Unity"); }), 320});
    // Passed straight to `warm`, without a level picture or the other service pages behind it.
    out.push_back({"services_ads_check", warm(BuildAdsCheckPage), 20});
    out.push_back({"services_sign_in", warm([] { Over(2, [] { SignInPage::instance->Open(); }); }), 40});
    out.push_back({"services_leaderboard", warm([] {
                       Over(12, [] {
                           // The rows are deliberately uneven rather than in score order. The last
                           // one, 15200, is the highest and belongs to the player still signed in
                           // when the board opens.
                           Scores({{"Kestrel", 8400}, {"Marlowe", 12650}, {"Dr. Grant", 4100}, {"Hunter", 9900}, {"Tamsin", 15200}});
                           LeaderboardPage::instance->Open();
                       });
                   }),
                   40});
    out.push_back({"services_achievements", warm([] {
                       // The controller is made before Over and filled by hand from the settings,
                       // so that its level list and ids are ready when the deferred callback
                       // checks for achievements.
                       auto* play = engine::GameObject::Create("PlayServices")->AddComponent<PlayServicesController>();
                       const ServiceSettings& settings = ServiceSettings::Get();
                       play->UnlockAchievementsInLvls = settings.UnlockAchievementsInLvls;
                       // Copies as many ids as the settings hold, so the controller's
                       // AchievementIds must have room for them all.
                       std::copy(settings.achievementIds.begin(), settings.achievementIds.end(), play->AchievementIds);
                       Over(14, [play] {
                           // Someone has to be signed in before the checks, so that the
                           // achievements have a player to belong to.
                           Scores({{"Hunter", 5000}});
                           // Which of these levels unlock something is decided by the
                           // UnlockAchievementsInLvls copied above.
                           for (int level : {1, 2, 3, 5}) play->Check_UnlockAchievement(level);
                           AchievementsPage::instance->Open();
                       });
                   }),
                   40});
    out.push_back({"services_exit_page", warm([] { Over(16, [] { ExitViewPage::instance->Open("https://primeval-hunt.example/more"); }); }), 40});
    // StripShot sets up its own stage, so it is not wrapped in Over.
    out.push_back({"services_lc_more_games", warm(StripShot), 60});
}
