// The in-level interface on a real level scene: payment and unlocking, X-ray and slow motion,
// pause, the result buttons' hand-over flags, and the calls to the ad manager with and without
// one.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/level_fixture.h"
#include "game/state/static_variables.h"
#include "ui/level/ad_calls_double.h"

using namespace testing_support;
using SV = StaticVariables;

namespace {

// Drives the in-level interface by button name or tap on a real level and checks the balance, the
// unlocked levels, the game state and what is on screen. Most of the state lives in static
// variables that outlast a level, so the tests set the values they depend on, some before entering
// the level and some after. Where ads matter, a recording double notes each call and lets the test
// decide how a video ends; without one, the video buttons have nothing to call.
class InGameUITest : public LevelTest {
protected:
    InGameUITest() {
        // A loading scene with nothing in it, so that the result buttons have somewhere to go when
        // they leave the level.
        engine::SceneManager::RegisterScene({"LoadingScene", 2, [] {}, {}});
        engine::UiSystem::Get().SetScreen({1920, 1080});
    }
    int Coins() const { return SV::mi_TotalCoins; }
};

TEST_F(InGameUITest, LevelEightWithTwoHeadOneBrainOneHeartShotPays2250AndCountsItUp) {
    Enter(8);
    Begin();
    SV::mi_TotalCoins = 1000;
    ui()->_iHeadshots = 2, ui()->_iBrainshots = 1, ui()->_iHeartShots = 1, ui()->_iLungshots = 0;
    ui()->Show_LCProperties();
    EXPECT_EQ(ui()->_iLevelRewards, 2250);
    // The balance is paid in full within the call, 1000 + 2250, before a frame has run; only the
    // texts count up afterwards.
    EXPECT_EQ(Coins(), 3250);
    Seconds(1.3f);  // the level's coins count up over 1 s, the balance over 1.2 s
    EXPECT_EQ(ui()->Text_Headshots->text, "2");
    EXPECT_EQ(ui()->Text_Brainshots->text, "1");
    EXPECT_EQ(ui()->Text_HeartShots->text, "1");
    EXPECT_EQ(ui()->Text_Lungshots->text, "0");
    EXPECT_EQ(ui()->Text_LevelRewards->text, "2250");
    EXPECT_EQ(ui()->Text_TotalRewards->text, "3250");
}

TEST_F(InGameUITest, WinningUnlocksTheNextLevelOnlyFromTheLastUnlockedAndNeverPastTwenty) {
    // Replaying level 3 with 9 unlocked opens nothing, winning level 9 opens 10, and level 20 is
    // the last, so the count stays there.
    struct Case { int level, unlocked, after; } cases[] = {{3, 9, 9}, {9, 9, 10}, {20, 20, 20}, {1, 1, 2}};
    for (const Case& c : cases) {
        Enter(c.level);
        SV::mi_UnlockedLevels = c.unlocked;
        ui()->Show_LCProperties();
        EXPECT_EQ(SV::mi_UnlockedLevels, c.after) << "level " << c.level << " with " << c.unlocked << " unlocked";
    }
}

TEST_F(InGameUITest, XRaySwitchesOnlyAboveHalfABar) {
    // Exactly half a bar is still refused; the bar has to be above it.
    for (float fill : {0.5f, 0.51f}) {
        Enter(8);
        Begin();
        ui()->im_XRayFill->fillAmount = fill;
        ui()->OnBtnClick("Btn_XRay");
        EXPECT_EQ(gm()->mb_XRayOn, fill > 0.5f) << fill;
    }
}

TEST_F(InGameUITest, XRayRunsDryIn25SecondsThenRefillsIn10ButOneSwitchedOffKeepsItsLevel) {
    Enter(8);
    Begin();
    ui()->OnBtnClick("Btn_XRay");
    Seconds(12.5f);
    EXPECT_NEAR(ui()->im_XRayFill->fillAmount, 0.5f, 0.01f);
    ui()->OnBtnClick("Btn_XRay");  // off by hand: the bar stays where it was
    EXPECT_FALSE(gm()->mb_XRayOn);
    Seconds(5.0f);
    EXPECT_NEAR(ui()->im_XRayFill->fillAmount, 0.5f, 0.01f);
    ui()->im_XRayFill->fillAmount = 0.6f;
    ui()->OnBtnClick("Btn_XRay");
    // Starting from 0.6 also takes the full 25 s, so the speed of the drain depends on the level
    // it starts from. The extra 0.1 s is already refill, about 0.01 of a bar, hence the check for
    // nearly empty rather than 0.
    Seconds(25.1f);  // a bar drains from wherever it is over 25 s
    EXPECT_FALSE(gm()->mb_XRayOn);
    EXPECT_LT(ui()->im_XRayFill->fillAmount, 0.02f);
    Seconds(4.5f);  // the refill: 0 to 1 over 10 s
    EXPECT_NEAR(ui()->im_XRayFill->fillAmount, 0.45f, 0.02f);
    // The bar is at about 0.46 and refilling, so this press must be ignored and must not disturb
    // the refill.
    ui()->OnBtnClick("Btn_XRay");
    EXPECT_FALSE(gm()->mb_XRayOn) << "usable again only above half";
    Seconds(5.5f);
    EXPECT_NEAR(ui()->im_XRayFill->fillAmount, 1.0f, 0.001f);
    ui()->OnBtnClick("Btn_XRay");
    EXPECT_TRUE(gm()->mb_XRayOn);
}

TEST_F(InGameUITest, SlowMotionChargeDrainsThenAWatchedVideoGivesTheNextOne) {
    // In place before the level is entered, so that the report made at the level's start is
    // recorded too.
    RecordingAds ads;
    SV::_iSlowMotionCount = 1;
    Enter(3);
    Begin();
    ASSERT_EQ(ads.calls.size(), 1u);
    EXPECT_EQ(ads.calls[0].what, "RunActions3") << "the level's start reports the in-game page";
    ads.calls.clear();
    Seconds(1.0f);
    engine::GameObject* button = ui()->mg_BtnSlowMo;
    Tap(button);
    EXPECT_EQ(SV::_iSlowMotionCount, 0);
    // A charge lasts 10 s, so half the bar is left after 5 s, and the next 5.1 s run just past its
    // end.
    Seconds(5.0f);
    EXPECT_NEAR(ui()->im_SlowMotion->fillAmount, 0.5f, 0.02f);
    // The count is already 0, so an accepted press would have asked for a video; the empty list
    // shows that this one was dropped.
    Tap(button);  // not accepted while it runs
    EXPECT_TRUE(ads.calls.empty());
    Seconds(5.1f);
    EXPECT_TRUE(IsShowing(ui()->mg_GetSlowmotion));
    EXPECT_FALSE(IsShowing(ui()->im_SlowMotion->gameObject()));

    Tap(button);  // no charge: a video is offered
    ASSERT_EQ(ads.calls.size(), 1u);
    EXPECT_EQ(ads.calls[0].what, "ShowRewardVideoWithCallback");
    // A video that was not watched to the end gives no charge, and the button can offer another
    // one straight away.
    ads.FinishVideo(false);
    EXPECT_EQ(SV::_iSlowMotionCount, 0);
    Tap(button);
    ads.FinishVideo(true);
    EXPECT_EQ(SV::_iSlowMotionCount, 1);
    EXPECT_TRUE(IsShowing(ui()->im_SlowMotion->gameObject()));
    EXPECT_FALSE(IsShowing(ui()->mg_GetSlowmotion));
    EXPECT_EQ(ui()->im_SlowMotion->fillAmount, 1.0f);
    Tap(button);
    EXPECT_EQ(SV::_iSlowMotionCount, 0) << "the next press spends the new charge";
}

TEST_F(InGameUITest, WithoutAnAdManagerTheVideoButtonsDoNothing) {
    SV::_iSlowMotionCount = 0;
    Enter(3);
    Begin();
    const int coins = Coins();
    for (const char* name : {"Btn_SlowMotion", "Btn_DbleReward", "Btn_FreeCash", "Btn_FShare"}) ui()->OnBtnClick(name);
    ui()->Show_LFProperties();
    EXPECT_EQ(SV::_iSlowMotionCount, 0);
    // The 50 coins come from the failed level's page, not from the buttons pressed before it.
    EXPECT_EQ(Coins(), coins + 50);
}

TEST_F(InGameUITest, ResultPagesReportToTheAdManagerAndPassTheirRewards) {
    RecordingAds ads;
    Enter(4);
    ads.calls.clear();  // the in-game page of the level's start
    SV::mi_TotalCoins = 0;
    ui()->Show_LCProperties();  // level 4: 400 coins
    ui()->OnBtnClick("Btn_DbleReward");
    ui()->OnBtnClick("Btn_FreeCash");
    ui()->OnBtnClick("Btn_FShare");
    ui()->Show_LFProperties();
    // The calls are checked by position: the won page, the double reward, the free cash, the
    // share, then the failed page.
    ASSERT_EQ(ads.calls.size(), 5u);
    EXPECT_EQ(ads.calls[0].what, "RunActions4");
    EXPECT_EQ(ads.calls[0].a, 4);
    EXPECT_EQ(ads.calls[0].b, 400);
    EXPECT_EQ(ads.calls[1].what, "ShowRewardVideo");
    EXPECT_EQ(ads.calls[1].a, 400);
    EXPECT_EQ(ads.calls[1].b, static_cast<int>(AdCalls::RewardType::DoubleCoins));
    EXPECT_EQ(ads.calls[2].a, 1000);
    EXPECT_EQ(ads.calls[2].b, static_cast<int>(AdCalls::RewardType::Coins));
    EXPECT_EQ(ads.calls[3].what, "FacebookShare");
    EXPECT_EQ(ads.calls[4].what, "RunActions5");
    EXPECT_EQ(ads.calls[4].a, 1);
    EXPECT_EQ(ads.calls[4].b, 0);
}

TEST_F(InGameUITest, DoubleRewardIsPaidOnceThenItsButtonIsGone) {
    Enter(4);
    SV::mi_TotalCoins = 0;
    // Opening the page does not pay yet; the payment follows a second later, and the double button
    // stays locked until then.
    ui()->Show_UIObj(e_GameState::LC, 0.0f);
    Seconds(0.5f);
    auto* doubleButton = ui()->mg_BtnDbleReward->GetComponent<engine::Button>();
    EXPECT_FALSE(doubleButton->IsInteractable()) << "before the payment it would double nothing";
    Seconds(0.6f);  // the payment, a second after the page opens
    ASSERT_EQ(Coins(), 400);
    ASSERT_TRUE(IsShowing(ui()->mg_BtnDbleReward));
    EXPECT_TRUE(doubleButton->IsInteractable());
    // Created only after the payment, so the won page's own report is not in the list and the one
    // call found is the button's.
    RecordingAds ads;
    Seconds(0.3f);  // the coins are still counting up
    ui()->OnBtnClick("Btn_DbleReward");
    ASSERT_EQ(ads.calls.size(), 1u);
    EXPECT_EQ(ads.calls[0].a, 400) << "the whole reward, not the count shown";
    // The double only records the request, so the test makes the callback itself; it adds the 400
    // passed to it to the 400 already paid.
    ui()->Call_DbleRewardSuccess(ads.calls[0].a);  // the ad manager's reward callback
    EXPECT_EQ(Coins(), 800);
    EXPECT_FALSE(IsShowing(ui()->mg_BtnDbleReward));
    Seconds(1.3f);
    EXPECT_EQ(ui()->Text_LevelRewards->text, "800");
    EXPECT_EQ(ui()->Text_TotalRewards->text, "800");
}

TEST_F(InGameUITest, TheHudCoinCountFollowsTheBalanceWhateverPaysIt) {
    SV::mi_TotalCoins = 120;
    Enter(4);
    Begin();
    Seconds(1.2f);
    auto* coins = ui()->mg_PlayArea->transform()->Find("TopLeft/Coins")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(coins->text, "120");
    // The balance is written directly, with no call to the interface, so the count has to pick it
    // up by itself on the next frame.
    SV::mi_TotalCoins += InGameUIHandler::kFreeCashCoins;  // a watched free-cash video
    Frames(1);
    EXPECT_EQ(coins->text, "1120");
    ui()->Call_DbleRewardSuccess(400);
    Frames(1);
    EXPECT_EQ(coins->text, "1520");
}

TEST_F(InGameUITest, PauseStopsTheClockAndResumeRestartsIt) {
    Enter(3);
    Begin();
    ui()->OnBtnClick("Btn_Pause");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::Pause);
    EXPECT_TRUE(IsShowing(ui()->mg_Pause));
    ui()->OnBtnClick("Btn_Resume");
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay);
    EXPECT_FALSE(IsShowing(ui()->mg_Pause));
}

TEST_F(InGameUITest, PauseRetryFailsTheLevelWithItsFiftyCoinsRatherThanRestarting) {
    Enter(3);
    Begin();
    const int coins = Coins();
    ui()->OnBtnClick("Btn_Pause");
    ui()->OnBtnClick("Btn_PauseRetry");
    // The clock that the pause stopped has to run again as soon as the level is given up.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    Seconds(0.7f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
    EXPECT_TRUE(IsShowing(ui()->mg_LF));
    EXPECT_FALSE(IsShowing(ui()->mg_Pause));
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_EQ(ui()->Text_LFRewards->text, "50");
}

TEST_F(InGameUITest, ResultButtonsLeaveThroughTheLoadingPageWithTheirHandOverFlags) {
    struct Case { const char* button; bool levelSelection, upgrade, fromLC; } cases[] = {
        {"Btn_Menu", false, false, false},
        {"Btn_NextLevel", true, false, true},
        {"Btn_LCRetry", false, true, false},
        {"Btn_LFRetry", false, true, false},
    };
    for (const Case& c : cases) {
        // The first two flags start as the opposite of what is expected, so a button that forgets
        // to write one of them fails its case.
        SV::mb_ShowLevelsel = !c.levelSelection, SV::mb_ShowUpgrade = !c.upgrade, SV::IsCameFromLC = false;
        Enter(3);
        ui()->OnBtnClick(c.button);
        Frames(1);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "LoadingScene") << c.button;
        // Even the retry buttons go by way of the menu scene; the flags tell the menu which page
        // to open.
        EXPECT_EQ(SV::_sSceneToLoad, "0_Menu") << c.button;
        EXPECT_EQ(SV::mb_ShowLevelsel, c.levelSelection) << c.button;
        EXPECT_EQ(SV::mb_ShowUpgrade, c.upgrade) << c.button;
        EXPECT_EQ(SV::IsCameFromLC, c.fromLC) << c.button;
    }
}

TEST_F(InGameUITest, ShotNameFloatsUpFiftyUnitsAndIsClearedAndPutBackAfterASecond) {
    Enter(3);
    Begin();
    auto* place = ui()->Text_ShotName->rectTransform();
    ui()->Show_ShotName("Head Shot");
    EXPECT_EQ(ui()->Text_ShotName->text, "Head Shot");
    Seconds(0.4f);
    EXPECT_NEAR(place->anchoredPosition.y, 25.0f, 1.0f);
    // 0.8 s in all: the name has reached its full height and is still showing. By 1.05 s it is
    // cleared and back at 0, ready for the next shot.
    Seconds(0.4f);
    EXPECT_NEAR(place->anchoredPosition.y, 50.0f, 0.01f);
    Seconds(0.25f);
    EXPECT_EQ(ui()->Text_ShotName->text, "");
    EXPECT_EQ(place->anchoredPosition, glm::vec2(0.0f));
}

}  // namespace
