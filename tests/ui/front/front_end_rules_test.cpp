// The front end's rules on the real menu scene: the watch-to-unlock offer counts, the level
// selection's scroll and preselection, the gun shop's stepping, buying, recommendation and
// offer, the exit prompt's back key, the keyboard highlight (also on the services' pages over
// the menu) and the scene names that stand for the gun shop and the main menu.
#include <gtest/gtest.h>

#include "app/scenes.h"
#include "scenes/pages/front_scenes.h"
#include "scenes/pages/service_pages.h"
#include "services/dont_destroy_on_load.h"
#include "services/reward_pages.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/state/static_variables.h"
#include "ui/level/ad_calls_double.h"
#include "ui/front/web_exit_calls.h"
#include "support/fixtures.h"
#include "ui/front/exit_pop_up.h"
#include "ui/front/level_selection_handler.h"
#include "ui/front/menu_handler.h"
#include "ui/front/menu_navigation.h"
#include "ui/front/upgrade_manager.h"

using namespace testing_support;
using SV = StaticVariables;

namespace {

// Loads the real menu scene and drives it by handler calls or queued input. What the menu opens on
// is decided by static fields and PlayerPrefs, so a test sets those first and calls OpenMenu() or
// OpenShop() afterwards.
class FrontEndRules : public EngineTest {
protected:
    FrontEndRules() { engine::SceneManager::RegisterScene({"0_Menu", 1, BuildMenuScene, {}}); }
    // These are statics and outlive the test object. Left set, they would make a later test's menu
    // open on another page or keep a level's scene name as the load target.
    ~FrontEndRules() override {
        SV::mb_ShowLevelsel = SV::mb_ShowUpgrade = SV::IsCameFromLC = false;
        MenuHandler::IsShownWatchToUnlock = false;
        SV::_sSceneToLoad = "0_Menu";
    }
    // At 60 frames a second, 40 frames are about 0.67 s, which gives the load and the opening page
    // time to settle before a test looks at them.
    void OpenMenu() {
        engine::SceneManager::LoadScene("0_Menu");
        Frames(40);
    }
    // The gun type is derived from the level, so the shop opens on the guns that level is played
    // with: levels 1, 3 and 5 give sniper guns (type 1), level 2 assault guns (type 2). The flag
    // has to be set before the menu loads.
    void OpenShop(int level) {
        SV::mi_CurrentLevel = level;
        SV::mi_Guntype = SV::GunTypeOfLevel(level);
        SV::mb_ShowUpgrade = true;
        OpenMenu();
    }
    // A name that finds no object counts as not shown, just like an object that is itself switched
    // off or sits under a switched-off parent.
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    // A missing object gives "(none)", so a comparison fails with a readable text. An object that
    // is found must carry a Text, because the component is used without a check.
    static std::string TextOf(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::Text>()->text : "(none)";
    }
    UpgradeManager* shop() const { return UpgradeManager::_instance; }
    // Calls the shop's click handler with the button's name, bypassing pointer input and hit
    // testing. The frames let the page change play; tests that look at a moment in between pass
    // their own number.
    void Press(const std::string& button, int frames = 20) {
        shop()->OnBtnClick(button);
        Frames(frames);
    }
    // Down and up go into separate frames, so the key is seen held for one frame before its
    // release. The menu reacts within these three frames, but a page change it starts needs more,
    // which the caller adds.
    void Key(engine::KeyCode key) {
        input_.Queue({.type = engine::InputEvent::Type::KeyDown, .key = key});
        Frames(1);
        input_.Queue({.type = engine::InputEvent::Type::KeyUp, .key = key});
        Frames(2);
    }
    engine::InputSystem input_;
};

// `before` is the count stored before the menu opens; `offered` says whether that opening, which
// adds one to it, arms the offer.
struct CountCase {
    int before;
    bool offered;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << "FromLCCount " << c.before << (c.offered ? " -> offer" : " -> none"); }

class FromLCCountRule : public FrontEndRules, public ::testing::WithParamInterface<CountCase> {};

// The rule applies to the count after the increment: a stored 3 becomes 4 and arms the offer, a
// stored 4 becomes 5 and does not. A stored 0 becomes 1, the one arming count that is no multiple
// of four.
TEST_P(FromLCCountRule, TheLevelSelectionAfterAWinCountsAndArmsTheOfferAtOneAndMultiplesOfFour) {
    engine::PlayerPrefs::SetInt(MenuHandler::kFromLCCountKey, GetParam().before);
    SV::mb_ShowLevelsel = SV::IsCameFromLC = true;
    OpenMenu();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MenuHandler::kFromLCCountKey), GetParam().before + 1);
    EXPECT_EQ(MenuHandler::_instance->IsShowWatchToUnlockPage, GetParam().offered);
    EXPECT_TRUE(Shown("LevelSelection"));
}

// Cases are named by the count they reach, so a stored 3 is listed as "To4". The stored values
// must stay distinct, since test names may not repeat.
INSTANTIATE_TEST_SUITE_P(Counts, FromLCCountRule,
                         ::testing::Values(CountCase{0, true}, CountCase{1, false}, CountCase{2, false}, CountCase{3, true}, CountCase{4, false},
                                           CountCase{6, false}, CountCase{7, true}, CountCase{11, true}),
                         [](const auto& info) { return "To" + std::to_string(info.param.before + 1); });

// First the level selection is opened without coming from a win, which must leave the count
// untouched. Then a win is reported while both gun types are fully unlocked, so there is nothing
// left to offer.
TEST_F(FrontEndRules, WithoutAWinOrWithEveryGunTheOfferIsNotArmed) {
    SV::mb_ShowLevelsel = true;
    OpenMenu();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MenuHandler::kFromLCCountKey), 0);
    EXPECT_FALSE(MenuHandler::_instance->IsShowWatchToUnlockPage);

    SV::strUnlockedSnipers = SV::strUnlockedSniperRef;
    SV::strUnlockedAssaults = SV::strUnlockedAssaultRef;
    SV::mb_ShowLevelsel = SV::IsCameFromLC = true;
    // A stored 3 becomes 4, which would arm the offer for a player who still lacks a gun, so here
    // only the full unlock masks can hold it back.
    engine::PlayerPrefs::SetInt(MenuHandler::kFromLCCountKey, 3);
    OpenMenu();
    EXPECT_FALSE(MenuHandler::_instance->IsShowWatchToUnlockPage);
}

// A stored session count of 2 brings the offer up at the first menu start. The page still opens
// without an ad manager, with a notice in place of the watch button, and closing it leads to the
// main page.
TEST_F(FrontEndRules, TheOfferAtMenuStartComesOncePerRun) {
    engine::PlayerPrefs::SetInt(MenuHandler::kSessionCountKey, 2);
    OpenMenu();
    EXPECT_TRUE(Shown("WatchVideoPage"));
    EXPECT_FALSE(Shown("Btn_WatchUnlock")) << "no ad manager: nothing to watch";
    EXPECT_TRUE(Shown("Text_Unavailable"));
    shop()->OnBtnClick("Btn_WatchClose");
    Frames(20);
    EXPECT_TRUE(Shown("MainPage"));
    OpenMenu();
    EXPECT_TRUE(Shown("MainPage")) << "the second menu start of the run";
}

// In an unlock mask the n-th digit stands for gun n, and 1 means owned. Only sniper gun 1 is owned
// here, so the offer has to land on type 1 and on gun 2, the first one locked.
TEST_F(FrontEndRules, TheOfferGoesToTheOtherTypeWhenItsTypeIsComplete) {
    SV::strUnlockedSnipers = "100000000000000";
    SV::strUnlockedAssaults = SV::strUnlockedAssaultRef;  // assault complete: the tie rule would pick it
    engine::PlayerPrefs::SetInt(MenuHandler::kSessionCountKey, 4);
    OpenMenu();
    EXPECT_EQ(SV::mi_Guntype, 1);
    EXPECT_EQ(shop()->mi_GunID, 2);
}

// For levels one and two only the sign is pinned, so the exact negative value may change. From
// level three on the value is positive, and with 20 levels it runs from 0.07 to 0.92, stopping
// short of both 0 and 1.
TEST(LevelSelectionScroll, FollowsTheFurthestUnlockedLevelFromThreeOn) {
    EXPECT_LT(LevelSelectionHandler::ScrollValueFor(1, 20), 0.0f);
    EXPECT_LT(LevelSelectionHandler::ScrollValueFor(2, 20), 0.0f);
    EXPECT_FLOAT_EQ(LevelSelectionHandler::ScrollValueFor(3, 20), 0.07f);
    EXPECT_FLOAT_EQ(LevelSelectionHandler::ScrollValueFor(20, 20), 0.92f);
}

// With nine levels unlocked, level 9 is chosen on opening, together with its gun type and labels.
// Level 12 is locked and is tried in two ways, by its own tap handler and through the selection
// handler; neither may change the level or open the shop. Level 8 is unlocked and switches the gun
// type to 1.
TEST_F(FrontEndRules, TheFurthestUnlockedLevelIsPreselectedAndALockedTapChangesNothing) {
    SV::mi_UnlockedLevels = 9;
    SV::mb_ShowLevelsel = true;
    OpenMenu();
    EXPECT_EQ(SV::mi_CurrentLevel, 9);
    EXPECT_EQ(SV::mi_Guntype, 2);
    EXPECT_EQ(TextOf("Text_LevelNum"), "Mission 9");
    // The expected colour is asked of LevelDetails, so the test pins the difficulty word and not
    // the colour's numbers.
    const glm::vec4 medium = LevelDetails::DifficultyColor("Medium", glm::vec4(0));
    EXPECT_EQ(engine::GameObject::Find("Text_DIFFICULTY")->GetComponent<engine::Text>()->color, medium);
    auto* locked = engine::GameObject::Find("Level_12")->GetComponentInChildren<LevelDetails>();
    locked->SelectLevel();
    EXPECT_EQ(SV::mi_CurrentLevel, 9);
    LevelSelectionHandler::_instance->Select_Level(12);
    Frames(5);
    EXPECT_FALSE(Shown("UpgradeObj"));
    engine::GameObject::Find("Level_8")->GetComponentInChildren<LevelDetails>()->SelectLevel();
    EXPECT_EQ(SV::mi_CurrentLevel, 8);
    EXPECT_EQ(SV::mi_Guntype, 1);
    EXPECT_EQ(TextOf("Text_LevelNum"), "Mission 8");
}

// Gun 1 is owned from the start, hence no buy button, and it is the first in the row, hence no
// button back. One step on, gun 2 is locked and shows both its price button and the X-ray picture.
TEST_F(FrontEndRules, ANewPlayersSniperShopShowsGunOneWithNothingToBuy) {
    OpenShop(1);
    EXPECT_EQ(shop()->mi_GunID, 1);
    EXPECT_FALSE(Shown("mg_XRay"));
    EXPECT_FALSE(Shown("Btn_Buy"));
    EXPECT_TRUE(Shown("Btn_NextUpgrade"));
    EXPECT_FALSE(Shown("Btn_PrevUpgrade"));
    EXPECT_EQ(TextOf("Text_GunName"), "Ranger 308");
    EXPECT_EQ(TextOf("Text_RELOAD"), "2.6s");
    Press("Btn_NextUpgrade");
    EXPECT_TRUE(Shown("mg_XRay"));
    EXPECT_TRUE(Shown("Btn_Buy"));
}

// Gun 2 costs 3400 coins. With 3399 the purchase is refused and both coins and mask stay as they
// were; with exactly 3400 it goes through and leaves 0, so the price check must include equality.
TEST_F(FrontEndRules, BuyingWithExactlyThePriceLeavesNothingAndTooFewCoinsBuyNothing) {
    SV::mi_TotalCoins = 3399;
    OpenShop(3);
    Press("Btn_NextUpgrade");
    Press("Btn_Buy");
    EXPECT_EQ(SV::mi_TotalCoins, 3399);
    EXPECT_EQ(SV::UnlockMask(1), "100000000000000");
    // The shop still stands on gun 2 from the step above, so the coins and the button pressed are
    // all that differ from the refused attempt.
    SV::mi_TotalCoins = 3400;
    Press("Btn_Play");  // a locked sniper gun: PLAY buys it
    EXPECT_EQ(SV::mi_TotalCoins, 0);
    EXPECT_EQ(SV::UnlockMask(1), "110000000000000");
    EXPECT_TRUE(Shown("UpgradeUnlockPage"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "0_Menu") << "the purchase does not start the level";
}

// The shop opens straight on gun 2 although it is still locked, where level 1 opens on gun 1. The
// expected text must match the label letter for letter, spelling included.
TEST_F(FrontEndRules, LevelFiveShowsTheXRayRifleWithTheRecommendation) {
    SV::mi_UnlockedLevels = 5;
    OpenShop(5);
    EXPECT_EQ(shop()->mi_GunID, 2);
    EXPECT_TRUE(Shown("mg_WarnPanel"));
    EXPECT_EQ(TextOf("Text_Warnmsg"), "Upgrade you'r Gun, X-Ray Scope recommended");
}

TEST_F(FrontEndRules, ASkippedGunShowsNoRecommendation) {
    SV::mi_UnlockedLevels = 5;
    // Guns 1 and 3 are owned and gun 2 is not. The same level 5 as above now gives no
    // recommendation, because the player already has a gun beyond the recommended one.
    SV::strUnlockedSnipers = "101000000000000";
    OpenShop(5);
    EXPECT_FALSE(Shown("mg_WarnPanel"));
}

// The unlock is delayed: 30 frames (0.5 s) after the press the gun is still locked, and after 70
// frames in all (about 1.17 s) it is owned, with the coins still at 0. Only a second press of PLAY
// then starts the level with gun 2 selected.
TEST_F(FrontEndRules, PlayOnTheLockedSecondAssaultGunUnlocksItFreeASecondLaterThenStartsTheLevel) {
    OpenShop(2);
    Press("Btn_NextUpgrade");
    Press("Btn_Play", 30);
    EXPECT_EQ(SV::UnlockMask(2), "100000000000000");
    Frames(40);
    EXPECT_EQ(SV::UnlockMask(2), "110000000000000");
    EXPECT_EQ(SV::mi_TotalCoins, 0);
    // One frame is enough, since the press itself sets the scene name that is checked next.
    Press("Btn_Play", 1);
    EXPECT_EQ(SV::_sSceneToLoad, "Forest_19");
    EXPECT_EQ(SV::mi_Selected_Assault, 2);
}

// Level 3 is a snow level, while level 2 in the test before leads to "Forest_19".
TEST_F(FrontEndRules, SnowLevelsLoadTheSnowScene) {
    OpenShop(3);
    Press("Btn_Play", 1);
    EXPECT_EQ(SV::_sSceneToLoad, "Snow_19");
}

// The ad double registers itself as the ad manager when constructed, so it must exist before the
// menu opens; the watch button appears because of it. A video that ends unwatched leaves the mask
// alone and the offer open, so the same gun can be asked for again and is unlocked by the second,
// finished video.
TEST_F(FrontEndRules, AWatchedVideoUnlocksTheOfferedGunAndAnUnfinishedOneNothing) {
    RecordingAds ads;
    engine::PlayerPrefs::SetInt(MenuHandler::kSessionCountKey, 2);
    OpenMenu();
    ASSERT_TRUE(Shown("Btn_WatchUnlock"));
    shop()->WatchVideoUnlockClick();
    ads.FinishVideo(false);
    EXPECT_EQ(SV::UnlockMask(2), "100000000000000");
    shop()->WatchVideoUnlockClick();
    ads.FinishVideo(true);
    Frames(20);
    EXPECT_EQ(SV::UnlockMask(2), "110000000000000");
    EXPECT_TRUE(Shown("MainPage"));
}

// Web exit double whose connection and link a test sets step by step. Both view queries answer
// false, and `backPresses` counts how often the back key was handed over to the web side.
struct FakeWeb : WebExitCalls {
    bool online = false;
    std::string link;
    int backPresses = 0;
    bool isWifi_OR_Data_Availble() override { return online; }
    std::string ExitLink() override { return link; }
    bool showWebView() override { return false; }
    bool showExitView() override { return false; }
    void BackPressedAction() override { ++backPresses; }
};

// The first half runs without a web double, and the key opens and closes the offline prompt. The
// second half sets one and walks through its two online cases: without a link the native popup
// toggles, with a link the key is passed on once and no popup opens.
TEST_F(FrontEndRules, TheBackKeyTogglesTheExitPromptOrGoesToTheWebExitPage) {
    OpenMenu();
    ExitPopUp* prompt = ExitPopUp::instance;
    ASSERT_NE(prompt, nullptr);
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown("ExitInNoNet"));
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("ExitInNoNet"));

    FakeWeb web;
    WebExitCalls::instance = &web;
    web.online = true;
    prompt->OnBackKey();
    EXPECT_TRUE(prompt->isNativeExtiOpened) << "online without a link: the native popup";
    prompt->OnBackKey();
    EXPECT_FALSE(prompt->isNativeExtiOpened);
    web.link = "https://example.org/exit";
    prompt->OnBackKey();
    EXPECT_FALSE(prompt->isNativeExtiOpened);
    EXPECT_EQ(web.backPresses, 1);
    // `web` is a local object, so the static pointer to it has to be cleared before the test
    // returns; the fixture and its scene are torn down after that.
    WebExitCalls::instance = nullptr;
}

// Down and Up bring the highlight back to Play, so Enter opens the level selection, where the
// highlight starts on Level_1. Escape then acts as that page's back button and must not reach the
// exit prompt.
TEST_F(FrontEndRules, ArrowsMoveTheHighlightEnterPressesAndEscapeGoesBackAPage) {
    OpenMenu();
    MenuNavigation* nav = MenuNavigation::_instance;
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->name(), "Btn_Play");
    Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(nav->focused()->name(), "Btn_FreeCash");
    Key(engine::KeyCode::UpArrow);
    Key(engine::KeyCode::Return);
    Frames(20);
    EXPECT_TRUE(Shown("LevelSelection"));
    EXPECT_EQ(nav->focused()->name(), "Level_1");
    Key(engine::KeyCode::Escape);
    Frames(20);
    EXPECT_FALSE(Shown("LevelSelection"));
    EXPECT_FALSE(Shown("ExitInNoNet")) << "a page's back button takes the key first";
    EXPECT_TRUE(Shown("MainPage"));
}

TEST_F(FrontEndRules, TheGamepadStickMovesTheHighlightOncePerPushSouthPressesAndEastGoesBack) {
    OpenMenu();
    MenuNavigation* nav = MenuNavigation::_instance;
    // Each event gets two frames of its own, so a button's press and release, or two stick
    // positions, are not merged into one frame.
    auto pad = [&](engine::InputEvent e) {
        input_.Queue(e);
        Frames(2);
    };
    pad({.type = engine::InputEvent::Type::GamepadAxisMove, .value = -0.9f, .axis = engine::GamepadAxis::LeftY});
    pad({.type = engine::InputEvent::Type::GamepadAxisMove, .value = -0.95f, .axis = engine::GamepadAxis::LeftY});
    EXPECT_EQ(nav->focused()->name(), "Btn_FreeCash") << "held down, the stick moves once";
    // Back at the centre, the stick is ready for another move. Without this step the next push
    // would not show that a return to rest is what allows it.
    pad({.type = engine::InputEvent::Type::GamepadAxisMove, .value = 0.0f, .axis = engine::GamepadAxis::LeftY});
    pad({.type = engine::InputEvent::Type::GamepadAxisMove, .value = 0.9f, .axis = engine::GamepadAxis::LeftY});
    EXPECT_EQ(nav->focused()->name(), "Btn_Play");
    const int south = static_cast<int>(engine::GamepadButton::South), east = static_cast<int>(engine::GamepadButton::East);
    pad({.type = engine::InputEvent::Type::GamepadButtonDown, .button = south});
    pad({.type = engine::InputEvent::Type::GamepadButtonUp, .button = south});
    Frames(20);
    EXPECT_TRUE(Shown("LevelSelection"));
    pad({.type = engine::InputEvent::Type::GamepadButtonDown, .button = east});
    pad({.type = engine::InputEvent::Type::GamepadButtonUp, .button = east});
    Frames(20);
    EXPECT_TRUE(Shown("MainPage"));
    EXPECT_FALSE(Shown("LevelSelection"));
}

// Going to the upgrade scene ends in the menu scene with the shop open. The level must still be 3
// afterwards: this load may not preselect a level as opening the level selection does.
TEST_F(FrontEndRules, TheUpgradeSceneOpensTheGunShopOfTheChosenLevelAndMenuSampleTheMainMenu) {
    RegisterGameScenes();
    OpenMenu();
    ASSERT_TRUE(Shown("MainPage"));
    SV::mi_CurrentLevel = 3;
    SV::mi_Guntype = 1;
    MenuHandler::_instance->GotoUpgrade();
    Frames(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "0_Menu");
    EXPECT_TRUE(Shown("UpgradeObj"));
    EXPECT_FALSE(Shown("MainPage"));
    EXPECT_EQ(SV::mi_CurrentLevel, 3);
    // The shop was open just before, so this also shows that the request for it does not carry
    // over into the next menu load.
    engine::SceneManager::LoadScene("MenuSample");
    Frames(40);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "0_Menu");
    EXPECT_TRUE(Shown("MainPage"));
    EXPECT_FALSE(Shown("UpgradeObj"));
}

TEST_F(FrontEndRules, APopUpOfTheServicesOverTheMenuTakesTheHighlightAndTheBackKey) {
    engine::GameObject* services = engine::GameObject::Create("Services");
    // The pages are built before the menu is loaded, and loading a scene would remove them with
    // the old one if their root were not marked to survive.
    services->AddComponent<DontDestroyOnLoad>();
    BuildServicePages(services);
    OpenMenu();
    MenuNavigation* nav = MenuNavigation::_instance;
    SharePage::instance->Open();
    Frames(5);
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->name(), "Btn_Share");
    // 200 frames are about 3.3 s, so the close button is there to take the key.
    Frames(200);  // its close button pops up after 2.5 s
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("SharePage"));
    EXPECT_FALSE(Shown("ExitInNoNet")) << "the popup's close button took the key";
    EXPECT_EQ(nav->focused()->name(), "Btn_Play");

    RatePage::instance->Open();
    Frames(5);
    Key(engine::KeyCode::Escape);
    EXPECT_TRUE(Shown("RatePage")) << "no answer chosen yet: the key stays with the prompt";
    EXPECT_FALSE(Shown("ExitInNoNet"));
    Key(engine::KeyCode::Return);  // the fifth star
    EXPECT_TRUE(Shown("Btn_Rate"));
    // The star belongs to the surviving services object, so this pointer may still be used after
    // the menu is loaded again below.
    engine::Transform* star = engine::GameObject::Find("Star5")->transform();
    ASSERT_NE(star->Find("Glow"), nullptr) << "the highlight frame is on the star";
    engine::SceneManager::LoadScene("0_Menu");  // the prompt outlives the menu; the frame does not
    Frames(5);
    EXPECT_EQ(star->Find("Glow"), nullptr);
}

}  // namespace
