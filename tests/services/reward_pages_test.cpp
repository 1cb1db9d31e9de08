// The reward and prompt pages: the rate stars, the coins popup's texts and its watch-again
// offer, rating and sharing rewards, the menu ad and the watch-video page.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/state/static_variables.h"
#include "services/services_fixture.h"

namespace {

using testing_support::ServicesTest;
using DescKind = AdManager::RewardDescType;

// Boot brings up the pages, and SetUp hangs on them the stars, buttons and texts that the tests
// read. The pages are reached through their static `instance`, which is why Boot has to come
// first.
class RewardPagesTest : public ServicesTest {
protected:
    void SetUp() override {
        Boot();
        RatePage* rate = RatePage::instance;
        // Pushed in order, so the first entry belongs to star 1; StarClick counts from 1.
        for (int i = 0; i < 5; ++i) rate->FillStars.push_back(engine::GameObject::Create("Star", rate->gameObject()->transform()));
        rate->RateBtn = engine::GameObject::Create("Rate", rate->gameObject()->transform());
        rate->ThankYouBtn = engine::GameObject::Create("ThankYou", rate->gameObject()->transform());
        CoinsAddedPopUp* coins = CoinsAddedPopUp::instance;
        coins->Desc = engine::GameObject::Create("Desc", coins->gameObject()->transform())->AddComponent<engine::Text>();
        coins->RewardDesc = engine::GameObject::Create("RewardDesc", coins->gameObject()->transform())->AddComponent<engine::Text>();
    }
    // A star counts as lit when its fill object is active.
    static int Lit() {
        int n = 0;
        for (engine::GameObject* star : RatePage::instance->FillStars) n += star->activeSelf() ? 1 : 0;
        return n;
    }
};

struct StarsRow {
    const char* name;
    // Made one after the other on the same open page.
    std::vector<int> clicks;
    int lit;
    bool rateShown;  // else the thank-you button
};

class RateStars : public RewardPagesTest, public ::testing::WithParamInterface<StarsRow> {};

TEST_P(RateStars, StarsLightUpAndOnlyFourOrFiveLeadToTheStore) {
    RatePage* page = RatePage::instance;
    page->Open();
    EXPECT_EQ(Lit(), 0);
    for (int n : GetParam().clicks) page->StarClick(n);
    EXPECT_EQ(Lit(), GetParam().lit);
    // Exactly one of the two buttons shows: the rate button after a last click of 4 or 5,
    // otherwise the thank-you button.
    EXPECT_EQ(page->RateBtn->activeSelf(), GetParam().rateShown);
    EXPECT_EQ(page->ThankYouBtn->activeSelf(), !GetParam().rateShown);
}

// TwoAfterFive separates the two effects of a click. The second click puts out no star, so five
// stay lit, yet the button follows the latest choice, 2, and turns to thank-you.
INSTANTIATE_TEST_SUITE_P(Clicks, RateStars,
                         ::testing::Values(StarsRow{"Three", {3}, 3, false}, StarsRow{"Four", {4}, 4, true}, StarsRow{"Five", {5}, 5, true},
                                           StarsRow{"TwoAfterFive", {5, 2}, 5, false}, StarsRow{"One", {1}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DescRow {
    const char* name;
    DescKind kind;
    // The expected thanks; "before" marks a kind that must leave the text alone.
    const char* text;
};

class CoinsPopupTexts : public RewardPagesTest, public ::testing::WithParamInterface<DescRow> {};

TEST_P(CoinsPopupTexts, TheThanksFollowTheKindOfReward) {
    CoinsAddedPopUp* popup = CoinsAddedPopUp::instance;
    // A known text put in beforehand tells a line that was emptied from one that was never
    // written.
    popup->Desc->text = "before";
    popup->Open(75, GetParam().kind);
    EXPECT_EQ(popup->Desc->text, GetParam().text);
    EXPECT_EQ(popup->RewardDesc->text, "Your reward 75 Coins");
}

// Notification and Other empty the line, while WelcomeGift does not touch it and "before" remains.
INSTANTIATE_TEST_SUITE_P(Kinds, CoinsPopupTexts,
                         ::testing::Values(DescRow{"WatchVideo", DescKind::WatchVideo, "Thank you for Watching!"},
                                           DescRow{"Sharing", DescKind::Sharing, "Thank you for Sharing!"},
                                           DescRow{"Rating", DescKind::Rating, "Thank you for Rating!"},
                                           DescRow{"Notification", DescKind::Notification, ""}, DescRow{"Other", DescKind::Other, ""},
                                           DescRow{"WelcomeGift", DescKind::WelcomeGift, "before"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPagesTest, RatingWithCoinsPaysLaterAndTellsTheListeners) {
    int told = 0;
    // The listener captures the local `told` by reference and the list is static, so it has to be
    // removed before the test ends.
    const int id = RatePage::AddRateSuccessListener([&] { ++told; });
    ads->RateCoins = 400;
    RatePage::instance->Open();
    RatePage::instance->StarClick(5);
    RatePage::instance->RateClick();
    RatePage::RemoveRateSuccessListener(id);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("IsRated"), "true");
    // An assert, not an expect: opened[0] below must not be read from an empty list.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(ServiceSettings::Get().packageId), std::string::npos);
    EXPECT_FALSE(RatePage::instance->gameObject()->activeSelf());
    // The click closes the page at once but the coins follow later; 125 frames are enough for them
    // to arrive.
    Frames(125);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 400);
    EXPECT_EQ(CoinsAddedPopUp::instance->Desc->text, "Thank you for Rating!");
}

TEST_F(RewardPagesTest, RatingWithoutCoinsPaysNothingAndOpensNoPopup) {
    ads->RateCoins = 0;
    RatePage::instance->Open();
    RatePage::instance->StarClick(4);
    RatePage::instance->RateClick();
    // Longer than the 125 frames after which the paying case has its coins, so a late payment
    // would still be caught.
    Frames(200);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 0);
    EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject()->activeSelf());
}

TEST_F(RewardPagesTest, SharingStoresItsFlagAndPaysTheShareCoinsLater) {
    ads->ShareCoins = 200;
    SharePage::instance->Open();
    SharePage::instance->ShareClick();
    // The flag is stored by the click itself, before any coins are paid.
    EXPECT_EQ(engine::PlayerPrefs::GetString("IsFBShared"), "true");
    EXPECT_FALSE(SharePage::instance->gameObject()->activeSelf());
    Frames(125);
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 200);
    EXPECT_EQ(CoinsAddedPopUp::instance->Desc->text, "Thank you for Sharing!");
}

TEST_F(RewardPagesTest, WatchingAnotherVideoAddsItsCoinsAndClosesThePopup) {
    // The network needs an ad to offer before Init asks for one, and the two frames let it load,
    // so that the click finds a video ready.
    Fill("IronSource", true);
    adapter->ironSource.Init("key", IronSourceClient::Unit::RewardedVideo);
    Frames(2);
    ads->RewardToWatchAnotherVideo = 250;
    // Open shows the 100 but does not pay it, so the total below is 250 and not 350.
    CoinsAddedPopUp::instance->Open(100, DescKind::WatchVideo);
    CoinsAddedPopUp::instance->WatchVideoClick();
    WatchToEnd();
    // Reads the stored total, so the coins must have been saved and not just counted in memory.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StaticVariables::_sTotalCoins), 250);
    EXPECT_FALSE(CoinsAddedPopUp::instance->gameObject()->activeSelf()) << "closed, not opened again";
    EXPECT_TRUE(log.Contains("toast: 250 coins added successfully"));
}

TEST_F(RewardPagesTest, AnUnwatchedSecondVideoChangesNothing) {
    Fill("IronSource", true);
    adapter->ironSource.Init("key", IronSourceClient::Unit::RewardedVideo);
    Frames(2);
    CoinsAddedPopUp::instance->Open(100, DescKind::WatchVideo);
    CoinsAddedPopUp::instance->WatchVideoClick();
    // Ends the video early: no coins are paid and the popup stays open.
    Skip();
    EXPECT_EQ(StaticVariables::mi_TotalCoins, 0);
    EXPECT_TRUE(CoinsAddedPopUp::instance->gameObject()->activeSelf());
}

TEST_F(RewardPagesTest, TheMenuAdShowsAfterItsDelayAndItsClickOpensTheLink) {
    MenuAdPage* page = MenuAdPage::instance;
    // The delay runs out between the 50th and the 65th frame, so the page must be hidden at the
    // first check and shown at the second.
    ads->menuAdDelay = 1.0f;
    ads->MenuAdLinkTo = "https://example.org/game";
    page->Open();
    Frames(50);
    EXPECT_FALSE(page->gameObject()->activeSelf());
    Frames(15);
    EXPECT_TRUE(page->gameObject()->activeSelf());
    page->MenuAdClick();
    EXPECT_TRUE(log.Contains("MenuAdLink=https://example.org/game"));
    ASSERT_EQ(opened.size(), 1u);
    // One click both opens the link and closes the page.
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

TEST_F(RewardPagesTest, TheMenuAdOpensOnceWhenTheMenuLoadsWithItsPicture) {
    // A small bitmap is enough to serve as the loaded picture; it is set before the menu loads
    // because the load is what opens the page.
    ads->menuAdImg = std::make_shared<engine::Bitmap>(4, 4);
    // Without a delay three frames suffice.
    ads->menuAdDelay = 0.0f;
    engine::SceneManager::LoadScene(1);
    Frames(3);
    EXPECT_TRUE(MenuAdPage::instance->gameObject()->activeSelf());
    // Closed by hand, so an active page after the second load could only mean that it had opened
    // again.
    MenuAdPage::instance->Close();
    engine::SceneManager::LoadScene(1);
    Frames(3);
    EXPECT_FALSE(MenuAdPage::instance->gameObject()->activeSelf());
}

}  // namespace
