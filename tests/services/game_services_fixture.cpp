/*
 * Stands up the service controllers on top of the booted scene and can rebuild them as a second
 * process would. The constructor opens the game service's file, resets the push scheduler and
 * hooks the toasts. BootAll then creates the objects, and Restart drops the engine and repeats the
 * boot over the same file. The service, the scheduler and the toast handler are process-wide and
 * outlive a fixture, so the destructor has to unhook and close them.
 */
#include "services/game_services_fixture.h"

#include "engine/core/engine.h"
#include "engine/platform/application.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace testing_support {

GameServicesTest::GameServicesTest() {
    Set("reminders.desktopNotifications", "false");
    LocalGameService::Get().Open(dir_ / "game_service.sqlite3");
    LocalPushScheduler::Get().Reset();
    // The handler captures `this`, so it must be taken off before the fixture dies; the destructor
    // does that.
    engine::Application::SetToastHandler([this](std::string_view text, engine::ToastLength) { toasts.emplace_back(text); });
}

GameServicesTest::~GameServicesTest() {
    // The engine goes first, while the toast handler and the open service are still there for its
    // objects.
    engine_.reset();
    engine::Application::SetToastHandler(nullptr);
    LocalGameService::Get().Close();
    LocalPushScheduler::Get().Reset();
}

void GameServicesTest::BootAll(bool testStart) {
    Boot();
    engine::GameObject* managers = ads->gameObject();
    notifications = managers->AddComponent<NotificationController>();
    notifications->ApplySettings();
    play = managers->AddComponent<PlayServicesController>();
    // Copied here once, so a test must set the levels before BootAll.
    play->UnlockAchievementsInLvls = ServiceSettings::Get().UnlockAchievementsInLvls;
    play->SignInAtStart = testStart;
    web = managers->AddComponent<WebViewController>();
    for (const char* name : {"SignIn", "Leaderboard", "Achievements", "ExitView"}) {
        engine::GameObject* page = engine::GameObject::Create(name);
        // Wrapping in std::string makes == compare the text; two const char* would compare
        // addresses.
        if (name == std::string("SignIn")) page->AddComponent<SignInPage>()->PlayerName = page->AddComponent<engine::Text>();
        if (name == std::string("Leaderboard")) page->AddComponent<LeaderboardPage>()->YourRank = page->AddComponent<engine::Text>();
        if (name == std::string("Achievements")) page->AddComponent<AchievementsPage>();
        if (name == std::string("ExitView")) page->AddComponent<ExitViewPage>();
    }
    engine::GameObject* stripGo = engine::GameObject::Create("Strip");
    strip = stripGo->AddComponent<LCMoreGames>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* entry = engine::GameObject::Create("Game" + std::to_string(i), stripGo->transform());
        entry->AddComponent<engine::Image>();
        strip->MGList.push_back(entry);
    }
    engine::GameObject* holder = engine::GameObject::Create("Social");
    holder->SetActive(false);  // enabled once its buttons are set: enabling opens it
    social = holder->AddComponent<SocialBtnsController>();
    social->Panel = engine::GameObject::Create("Panel", holder->transform());
    engine::GameObject** buttons[] = {&social->FacebookBtn, &social->YoutubeBtn, &social->TwitterBtn, &social->InstagramBtn};
    for (engine::GameObject** b : buttons) *b = engine::GameObject::Create("Btn", social->Panel->transform());
    social->FBRewardCoins = social->YoutubeRewardCoins = social->TwitterRewardCoins = social->InstagramRewardCoins = 100;
    holder->SetActive(true);
    Frames(2);
}

void GameServicesTest::Restart(bool testStart) {
    // Reset before make_unique: a plain assignment would build the new engine while the old one
    // still lives.
    engine_.reset();
    LocalPushScheduler::Get().Reset();
    LocalGameService::Get().Open(dir_ / "game_service.sqlite3");
    engine_ = std::make_unique<engine::Engine>();
    engine::SceneManager::RegisterScene({"0_Menu", 1, [] { engine::GameObject::Create("MenuMarker"); }, {}});
    BootAll(testStart);
}

}  // namespace testing_support
