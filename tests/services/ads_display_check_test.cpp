// The ad test page: each button uses only its own network (no fall-backs), says so in a toast
// when that network has nothing, and a video it shows is reported like any other.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "services/ads_display_check.h"
#include "services/services_fixture.h"

namespace {

using testing_support::ServicesTest;

struct CheckRow {
    const char* button;
    const char* filled;  // the one network with ads
    const char* shows;   // "" for none
    const char* toast;   // "" for none
};

class AdsCheckPage : public ServicesTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(AdsCheckPage, EachButtonUsesOnlyItsOwnNetwork) {
    const CheckRow& row = GetParam();
    // Only this network has ads, so a fall-back to another one would show up in Showing() where
    // the row expects an empty name.
    Fill(row.filled, true);
    Boot();
    Preload();
    engine::GameObject* go = engine::GameObject::Create("AdsCheckSamplePage");
    auto* page = go->AddComponent<AdsCheckSamplePage>();
    // The page passes its clicks on to the check component, so it must be set before the first
    // OnBtnClick.
    page->check = go->AddComponent<AdsDisplayCheck>();
    log.Clear();
    page->OnBtnClick(row.button);
    // The log lines come in two forms, with a space after the dashes or with the name directly
    // behind them, and either one counts.
    EXPECT_TRUE(log.Contains(std::string("---- ") + row.button) || log.Contains(std::string("----") + row.button + " "));
    EXPECT_EQ(Showing(), row.shows);
    // An empty toast means the row makes no claim about toasts, not that none may appear.
    if (*row.toast) {
        EXPECT_TRUE(log.Contains(std::string("toast: ") + row.toast)) << row.toast;
    }
}

// Several buttons occur in more than one row, so the name joins the button and the filled network
// to stay unique, as gtest requires. The button strings must match the page's own spelling,
// including UnityInterstitalShow.
INSTANTIATE_TEST_SUITE_P(Buttons, AdsCheckPage,
                         ::testing::Values(CheckRow{"AdmobInterstitialShow", "Admob", "Admob", ""},
                                           CheckRow{"AdmobInterstitialShow", "IronSource", "", "Admob ad not ready to display"},
                                           CheckRow{"AdmobRewardedShow", "Unity", "", "---------Admob Video not ready to display"},
                                           CheckRow{"IronSourceInterstitialShow", "Admob", "", "Ironsource ad not ready to display"},
                                           CheckRow{"IronSourceRewardedShow", "IronSource", "IronSource", ""},
                                           CheckRow{"IronSourceRewardedShow", "Admob", "", "IronSource Video not ready to display"},
                                           CheckRow{"UnityInterstitalShow", "Admob", "", "Unity Ads Failed"},
                                           CheckRow{"UnityRewardedShow", "Unity", "Unity", ""},
                                           CheckRow{"UnityRewardedShow", "IronSource", "", "Unity Video Failed to display"}),
                         [](const auto& info) { return std::string(info.param.button) + "_" + info.param.filled; });

TEST_F(ServicesTest, AVideoFromTheTestPageIsReportedToTheAdManager) {
    Fill("Admob", true);
    Boot();
    Preload();
    auto* check = engine::GameObject::Create("Check")->AddComponent<AdsDisplayCheck>();
    std::vector<bool> reports;
    // The callback is set by hand because AdmobRewardedShow takes none. The report must therefore
    // travel through the ad manager's pending reward, and arrive exactly once.
    ads->RewardSuccessEvent = [&](bool r) { reports.push_back(r); };
    check->AdmobRewardedShow();
    WatchToEnd();
    EXPECT_EQ(reports, std::vector<bool>{true});
}

}  // namespace
