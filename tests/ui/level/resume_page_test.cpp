// The continue page on an assault level: the dead player's countdown with the dinosaurs frozen,
// the level failing when it runs out (with its 50 coins), and continuing with and without an ad
// manager, a skipped video, one that ends while the ring is empty or after the failure, and a
// second death.
#include "ui/level/resume_page.h"

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/assault/assault_fixture.h"
#include "ui/level/ad_calls_double.h"

using namespace testing_support;
using SV = StaticVariables;

namespace {

class ContinuePageTest : public AssaultTest {
protected:
    // Kills the player and runs until the page has opened (the death waits 1 s for the resume
    // state, which shows the page 1 s later); the page's clock starts there.
    void DieAndOpen() {
        body()->ApplyDamagetoPlayer(100);
        for (int frame = 0; frame < 180 && !IsShowing(ui()->mg_Resume); ++frame) Frames(1);
        ASSERT_TRUE(IsShowing(ui()->mg_Resume)) << "the continue page never opened";
        ASSERT_NE(ResumePage::instance, nullptr);
        clock_ = 0.0f;
    }
    // Runs until `t` seconds after the page opened.
    void At(float t) {
        Seconds(t - clock_);
        clock_ = t;
    }
    float Ring() const { return ResumePage::instance->timerRing->fillAmount; }
    bool DinosStopped() const {
        bool any = false;
        for (DinoBehaviourHandler* dino : level()->ActiveDinos()) {
            auto* agent = dino->GetComponent<engine::NavMeshAgent>();
            if (agent && agent->enabled()) return false;
            any = any || agent;
        }
        return any;
    }
    void ExpectPlayingAgain() {
        EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay);
        EXPECT_FLOAT_EQ(body()->_fCurrentHealth, 100.0f);
        EXPECT_FLOAT_EQ(ui()->im_PlayerHealthBar->fillAmount, 1.0f);
        EXPECT_FALSE(DinosStopped());
    }

    float clock_ = 0.0f;
};

TEST_F(ContinuePageTest, DoingNothingDrainsTheRingAndFailsTheLevelWithItsFiftyCoins) {
    Play(2);
    const int coins = SV::mi_TotalCoins;
    engine::LogCapture log;
    DieAndOpen();
    EXPECT_EQ(gm()->m_GameState, e_GameState::Resume);
    EXPECT_TRUE(DinosStopped());
    EXPECT_FALSE(IsShowing(ui()->mg_PlayArea));
    At(0.95f);
    EXPECT_FLOAT_EQ(Ring(), 1.0f) << "the ring waits 1 s";
    At(3.5f);
    EXPECT_NEAR(Ring(), 0.5f, 0.01f);
    At(6.05f);
    EXPECT_FLOAT_EQ(Ring(), 0.0f);
    EXPECT_TRUE(log.Contains("---Open GameOverpage"));
    EXPECT_EQ(gm()->m_GameState, e_GameState::Resume);
    At(6.95f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::Resume) << "the failure waits 1 s after the ring";
    At(7.05f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
    EXPECT_EQ(ui()->Text_LFReason->text, "You were killed.");
    EXPECT_FALSE(IsShowing(ui()->mg_Resume));
    EXPECT_FALSE(IsShowing(ui()->mg_LF)) << "the failed screen comes 0.1 s later";
    At(7.2f);
    EXPECT_TRUE(IsShowing(ui()->mg_LF));
    EXPECT_GT(ui()->mg_LF->transform()->GetSiblingIndex(), ui()->im_Scratch->transform()->GetSiblingIndex())
        << "the failed screen is drawn over the claw marks of the death";
    At(7.75f);
    EXPECT_EQ(ui()->Text_LFRewards->text, "50");
    EXPECT_EQ(SV::mi_TotalCoins, coins + 50);
}

// How a press of continue goes: the ad manager's answer (none: no ad manager) and when.
struct ContinueCase {
    std::string name;
    bool adManager;
    float pressAt;                  // seconds after the page opened
    std::optional<bool> video;      // the video's answer, if one comes
    float videoEndsAt;
    bool continues;                 // play resumes; otherwise the level fails
    float failsAt;                  // when it fails
};

void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class ContinueCases : public ContinuePageTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueCases, ContinueResumesPlayOnlyForAWatchedVideoBeforeTheFailure) {
    const ContinueCase& c = GetParam();
    std::optional<RecordingAds> ads;
    if (c.adManager) ads.emplace();
    Play(2);
    if (ads) ads->calls.clear();  // the level's start reported its in-game page
    const int coins = SV::mi_TotalCoins;
    DieAndOpen();
    At(c.pressAt);
    ResumePage::instance->ContinueClick();
    EXPECT_TRUE(ResumePage::instance->IsWatchToContinueClicked);
    if (ads) {
        ASSERT_EQ(ads->calls.size(), 1u);
        EXPECT_EQ(ads->calls[0].what, "ShowRewardVideoWithCallback");
        if (c.video) {
            At(c.videoEndsAt);
            ads->FinishVideo(*c.video);
        }
    }
    if (c.continues) {
        const float resumed = (ads ? c.videoEndsAt : c.pressAt) + 0.2f;
        At(resumed - 0.05f);
        EXPECT_EQ(gm()->m_GameState, e_GameState::Resume) << "play resumes 0.2 s after the continue";
        At(resumed + 0.05f);
        ExpectPlayingAgain();
        At(resumed + 1.1f);
        EXPECT_TRUE(IsShowing(ui()->mg_PlayArea));
        EXPECT_FALSE(IsShowing(ui()->mg_Resume));
        At(12.0f);
        EXPECT_EQ(gm()->m_GameState, e_GameState::GamePlay) << "no failure comes afterwards";
        EXPECT_EQ(SV::mi_TotalCoins, coins);
        return;
    }
    At(c.failsAt - 0.05f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::Resume);
    At(c.failsAt + 0.05f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
    if (ads && c.video) return;
    // A video that ends after the failure leaves the failed level as it is.
    At(c.failsAt + 1.0f);
    if (ads) ads->FinishVideo(true);
    At(c.failsAt + 2.0f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
    EXPECT_TRUE(IsShowing(ui()->mg_LF));
    EXPECT_EQ(SV::mi_TotalCoins, coins + 50);
}

INSTANTIATE_TEST_SUITE_P(
    ContinuePage, ContinueCases,
    ::testing::Values(ContinueCase{"WithoutAnAdManagerAtOnce", false, 2.0f, std::nullopt, 0.0f, true, 0.0f},
                      ContinueCase{"WatchedVideo", true, 2.0f, true, 4.0f, true, 0.0f},
                      ContinueCase{"SkippedVideoFailsTwoSecondsAfterTheRing", true, 2.0f, false, 3.0f, false, 8.0f},
                      ContinueCase{"VideoWatchedWhileTheRingIsEmpty", true, 2.0f, true, 7.5f, true, 0.0f},
                      ContinueCase{"VideoEndingAfterTheFailure", true, 2.0f, std::nullopt, 0.0f, false, 8.0f}),
    [](const ::testing::TestParamInfo<ContinueCase>& info) { return info.param.name; });

TEST_F(ContinuePageTest, ASecondDeathOpensThePageAgainAndThenFailsTwoSecondsAfterTheRing) {
    Play(2);
    DieAndOpen();
    At(3.0f);
    ResumePage::instance->ContinueClick();  // no ad manager: continues at once
    At(4.5f);
    ExpectPlayingAgain();
    DieAndOpen();
    EXPECT_TRUE(DinosStopped());
    EXPECT_FLOAT_EQ(Ring(), 1.0f);
    At(6.05f);
    EXPECT_FLOAT_EQ(Ring(), 0.0f);
    At(7.95f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::Resume);
    At(8.05f);
    EXPECT_EQ(gm()->m_GameState, e_GameState::LF);
}

TEST_F(ContinuePageTest, TheContinueButtonOnThePageReachesThePage) {
    Play(2);
    DieAndOpen();
    engine::GameObject* button = ResumePage::instance->Continue;
    ASSERT_NE(button, nullptr);
    At(0.6f);  // the card has popped in
    Tap(button);
    EXPECT_TRUE(ResumePage::instance->IsWatchToContinueClicked);
    At(1.0f);
    ExpectPlayingAgain();
}

}  // namespace
