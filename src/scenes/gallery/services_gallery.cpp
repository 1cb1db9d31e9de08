// Gallery shots of the services layer's pages and of the desktop test ads, over a level's
// picture, as a player meets them, each at 1280x720 and 2400x1080 (for `primeval
// --gallery-only services_`). Nothing is paid
// or stored: the pages are opened without the ad manager behind them.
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
#include "services/reward_pages.h"
#include "services/test_ad_screen.h"

namespace {

namespace g = content::ui_art::gallery;

// A level's picture behind, then the services' pages over it; `open` runs once all is awake.
void Over(int level, std::function<void()> open) {
    engine::GameObject* canvas = g::Stage("", 0);
    g::Picture(canvas, "level_thumb_" + std::to_string(level), {0.5f, 0.5f}, {0, 0}, {0, 0})->rectTransform()->StretchToParent(-40);
    BuildServicePages(engine::GameObject::Create("Services"));
    g::RunAtStart(canvas, std::move(open));
}

void TestAdShot(TestAdScreen::Kind kind, const char* network) {
    Over(5, [kind, network] {
        TestAdScreen::Ad ad;
        ad.kind = kind;
        ad.network = network;
        TestAdScreen::instance->Show(std::move(ad));
    });
}

}  // namespace

void AddServiceGalleryShots(std::vector<GalleryShot>& out) {
    std::vector<GalleryShot> shots;
    auto warm = [](std::function<void()> build) {
        return [build] {
            content::ui_art::UiArt::PaintAll();
            build();
        };
    };
    shots.push_back({"services_welcome_gift", warm([] { Over(1, [] { WelcomeGiftPage::instance->Open(); }); }), 40});
    shots.push_back({"services_coins_added", warm([] {
                       Over(3, [] { CoinsAddedPopUp::instance->Open(250, AdManager::RewardDescType::WatchVideo); });
                   }),
                   200});
    shots.push_back({"services_rate", warm([] {
                       Over(7, [] {
                           RatePage::instance->Open();
                           RatePage::instance->StarClick(4);
                       });
                   }),
                   40});
    shots.push_back({"services_share", warm([] { Over(9, [] { SharePage::instance->Open(); }); }), 200});
    shots.push_back({"services_menu_ad", warm([] {
                       Over(11, [] {
                           MenuAdPage* page = MenuAdPage::instance;
                           page->MenuAdImg->sprite = content::ui_art::UiSprite("level_thumb_13");
                           page->showMenuAd();
                       });
                   }),
                   200});
    shots.push_back({"services_test_interstitial", warm([] { TestAdShot(TestAdScreen::Kind::Interstitial, "Admob"); }), 150});
    shots.push_back({"services_test_video", warm([] { TestAdShot(TestAdScreen::Kind::RewardedVideo, "IronSource"); }), 60});
    shots.push_back({"services_test_video_reward", warm([] { TestAdShot(TestAdScreen::Kind::RewardedVideo, "Unity"); }), 320});
    shots.push_back({"services_ads_check", warm(BuildAdsCheckPage), 20});
    AddAtPlayerSizes(out, shots);
}
