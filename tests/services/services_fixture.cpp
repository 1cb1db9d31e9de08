/*
 * Gives each test case a set of ad services in a known state. The constructor fixes the settings,
 * the network reachability and the process spawner before anything is built, and the destructor
 * undoes this so that nothing leaks into the next case. Boot creates the component tree and fills
 * the pointers used by Preload, WatchToEnd and Skip, so it has to run before them. Those helpers
 * press the adapter or the test ad screen and then run frames to let the effect show.
 */
#include "services/services_fixture.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "services/dont_destroy_on_load.h"

namespace testing_support {

ServicesTest::ServicesTest() {
    ServiceSettings::ClearOverrides();
    ServiceSettings::SetUserFile(std::filesystem::path());  // a developer's own file changes nothing here
    for (const char* network : {"Admob", "IronSource", "Unity"}) {
        Set(std::string("testAds.") + network + ".loadLatency", "0");
        Fill(network, false);
    }
    Set("testAds.videoSeconds", "1");
    Set("testAds.closeDelay", "0.5");
    engine::Application::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Application::SetProcessSpawner([this](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    engine::SceneManager::RegisterScene({"0_Menu", 1, [] { engine::GameObject::Create("MenuMarker"); }, {}});
}

ServicesTest::~ServicesTest() {
    // The engine goes while the overrides and the spawner are still in place. The base destructor
    // resets it again and finds it already null.
    engine_.reset();
    ServiceSettings::ClearOverrides();
    ServiceSettings::SetUserFile(std::nullopt);
    engine::Application::SetReachabilityOverride(std::nullopt);
    // The spawner's lambda holds `this`, so it must not outlive the fixture.
    engine::Application::SetProcessSpawner(nullptr);
    engine::Time::timeScale = 1.0f;
}

void ServicesTest::Boot(bool menuAtStart) {
    engine::GameObject* root = engine::GameObject::Create("Services");
    root->AddComponent<DontDestroyOnLoad>();
    engine::GameObject* managers = engine::GameObject::Create("Managers", root->transform());
    ads = managers->AddComponent<AdManager>();
    ads->ApplySettings();
    // Set before the first frames run below, so the components start with the right kind of start.
    ads->IsTestStart = !menuAtStart;
    callbacks = managers->AddComponent<CallbacksController>();
    adapter = managers->AddComponent<AdController>();
    screen = engine::GameObject::Create("Screen", root->transform())->AddComponent<TestAdScreen>();
    engine::GameObject::Create("WelcomeGift", root->transform())->AddComponent<WelcomeGiftPage>();
    engine::GameObject::Create("CoinsAdded", root->transform())->AddComponent<CoinsAddedPopUp>();
    engine::GameObject::Create("Rate", root->transform())->AddComponent<RatePage>();
    engine::GameObject::Create("Share", root->transform())->AddComponent<SharePage>();
    engine::GameObject::Create("MenuAd", root->transform())->AddComponent<MenuAdPage>();
    engine::GameObject::Create("WatchVideo", root->transform())->AddComponent<WatchVideoPage>();
    Frames(2);
}

void ServicesTest::Preload() {
    adapter->RequestAdmobInterstitial();
    adapter->RequestAdmobRewardBasedVideo();
    adapter->LoadIronSourceInterstitial();
    Frames(2);
}

std::string ServicesTest::Showing() const {
    return screen && screen->showing() ? screen->network() : "";
}

void ServicesTest::WatchToEnd() {
    // 600 frames of 1/60 s are 10 s, far more than the 1 s video set in the constructor. The limit
    // keeps an ad that never becomes closable from hanging the test.
    for (int i = 0; i < 600 && screen->showing() && !screen->closable(); ++i) Frames(1);
    screen->OnBtnClick("Btn_AdClose");
    Frames(1);
}

void ServicesTest::Skip() {
    screen->OnBtnClick("Btn_AdSkip");
    Frames(1);
}

}  // namespace testing_support
