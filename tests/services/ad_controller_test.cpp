// The adapter's fall-backs, row by row, over the desktop test networks: which network ends up
// showing, the line that says why, and the outcome each network reports when its video closes.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_system.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "services/services_fixture.h"

namespace {

using testing_support::ServicesTest;

// The adapter's entry points, as values that a table row can carry; Perform turns them back into
// calls.
enum class Op { AdmobInterstitial, IronSourceInterstitial, UnityAd, AdmobVideo, IronSourceVideo, UnityVideo };

// One starting situation and its expected result. Having an ad to serve and being allowed as a
// fall-back are separate inputs, so a row can hold a filled Unity that may not step in.
struct FallBackRow {
    const char* name;
    bool admob, ironSource, unity;  // filled
    bool unityEnabled;              // the ad manager's lists hold Unity
    bool unityShowFails;
    Op op;
    const char* shows;  // the network on screen afterwards, "" for none
    const char* line;   // the line that names the branch taken
};

// Calls the adapter directly, past the ad manager and its rotation, so the rows test the adapter's
// own order of fall-backs.
void Perform(AdController& a, Op op) {
    switch (op) {
    case Op::AdmobInterstitial: a.ShowAdmobInterstitial(); break;
    case Op::IronSourceInterstitial: a.ShowIronSourceInterstitial(); break;
    case Op::UnityAd: a.ShowUnityAd(); break;
    case Op::AdmobVideo: a.ShowAdmobRewardBasedVideo(); break;
    case Op::IronSourceVideo: a.ShowIronSourceRewardVideo(); break;
    case Op::UnityVideo: a.ShowUnityRewardedVideoAd(); break;
    }
}

class AdapterFallBacks : public ServicesTest, public ::testing::WithParamInterface<FallBackRow> {};

// The networks are set up before Boot and loaded by Preload, so the outcome of the one call
// depends on the row and not on loads still under way.
TEST_P(AdapterFallBacks, TheFirstNetworkThatCanServeShows) {
    const FallBackRow& row = GetParam();
    Fill("Admob", row.admob);
    Fill("IronSource", row.ironSource);
    Fill("Unity", row.unity);
    Set("testAds.Unity.showFailure", row.unityShowFails ? "true" : "false");
    Boot();
    Preload();
    // Set after Boot and Preload so that the row's value is the one in force when the ad is shown.
    // Both flags follow one column, as a row uses either the interstitial or the video.
    adapter->IsEnableUnityInterstital = adapter->IsEnableUnityReward = row.unityEnabled;
    // Drops the lines written while booting and loading, so the expected line must come from the
    // call under test.
    log.Clear();
    Perform(*adapter, row.op);
    EXPECT_EQ(Showing(), row.shows);
    EXPECT_TRUE(log.Contains(row.line)) << row.line;
}

// Short names that keep the five flags of each row in readable columns: Admob filled, IronSource
// filled, Unity filled, Unity enabled, Unity show fails.
constexpr bool Y = true, N = false;
// Admob falls back to IronSource and then Unity; IronSource falls back to Admob and then Unity. In
// both cases Unity steps in only when enabled: with N, N, Y, N nothing shows, though Unity is
// filled. A direct Unity call ignores that flag. When Unity's show fails, an interstitial tries
// Admob before IronSource, but a video tries IronSource before Admob. A Unity interstitial that is
// merely not ready shows nothing, even with both others filled.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdapterFallBacks,
    ::testing::Values(
        FallBackRow{"AdmobInterstitial_Admob", Y, Y, Y, Y, N, Op::AdmobInterstitial, "Admob", "---------- Show Admob Interstitial Ad call.."},
        FallBackRow{"AdmobInterstitial_IronSource", N, Y, Y, Y, N, Op::AdmobInterstitial, "IronSource",
                    "---------- Show Irsonsource Interstitial Ad call.. as admob not ready"},
        FallBackRow{"AdmobInterstitial_Unity", N, N, Y, Y, N, Op::AdmobInterstitial, "Unity",
                    "---------- Show Unity Interstitial Ad call.. as admob not ready"},
        FallBackRow{"AdmobInterstitial_Nothing", N, N, Y, N, N, Op::AdmobInterstitial, "", "---------- Show Admob Interstitial Ad"},
        FallBackRow{"IronSourceInterstitial_IronSource", Y, Y, Y, Y, N, Op::IronSourceInterstitial, "IronSource",
                    "---- Show Ironsource Interstitial call"},
        FallBackRow{"IronSourceInterstitial_Admob", Y, N, Y, Y, N, Op::IronSourceInterstitial, "Admob",
                    "------ Show Admob Interstitial call as IronSource Failed"},
        FallBackRow{"IronSourceInterstitial_Unity", N, N, Y, Y, N, Op::IronSourceInterstitial, "Unity",
                    "------ Show Unity Interstitial call as IronSource Failed"},
        FallBackRow{"IronSourceInterstitial_Nothing", N, N, Y, N, N, Op::IronSourceInterstitial, "", "------- Interstital ads not ready to display"},
        FallBackRow{"UnityAd_Unity", N, N, Y, N, N, Op::UnityAd, "Unity", "--------- Show UnityAd isRequested=False::IsReady=True"},
        FallBackRow{"UnityAd_NotReady", Y, Y, N, N, N, Op::UnityAd, "", "--------- Show UnityAd isRequested=False::IsReady=False"},
        FallBackRow{"UnityAdFailed_Admob", Y, Y, Y, N, Y, Op::UnityAd, "Admob", "--------show Admob Interstitial call as Unity Failed"},
        FallBackRow{"UnityAdFailed_IronSource", N, Y, Y, N, Y, Op::UnityAd, "IronSource", "-------- Show IronSrouce Interstitial call as Unity Failed"},
        FallBackRow{"UnityAdFailed_Nothing", N, N, Y, N, Y, Op::UnityAd, "", "-------- Unity Ads Failed"},
        FallBackRow{"AdmobVideo_Admob", Y, Y, Y, Y, N, Op::AdmobVideo, "Admob", "---------- Show Admob RewardBased Video call.. "},
        FallBackRow{"AdmobVideo_IronSource", N, Y, Y, Y, N, Op::AdmobVideo, "IronSource",
                    "---------- Show IronSource RewardBased Video call.. as Admob not ready "},
        FallBackRow{"AdmobVideo_Unity", N, N, Y, Y, N, Op::AdmobVideo, "Unity", "---------- Show Unity RewardBased Video call.. as Admob not ready "},
        FallBackRow{"AdmobVideo_Nothing", N, N, Y, N, N, Op::AdmobVideo, "", "-------- Show Admob Video not ready to display"},
        FallBackRow{"IronSourceVideo_IronSource", Y, Y, Y, Y, N, Op::IronSourceVideo, "IronSource", "---- Show IronSource RewardVideo call"},
        FallBackRow{"IronSourceVideo_Admob", Y, N, Y, Y, N, Op::IronSourceVideo, "Admob", "---- Show Admob RewardVideo call as IronSource Reward Failed"},
        FallBackRow{"IronSourceVideo_Unity", N, N, Y, Y, N, Op::IronSourceVideo, "Unity", "---- Show Unity RewardVideo call as IronSource Reward Failed"},
        FallBackRow{"IronSourceVideo_Nothing", N, N, Y, N, N, Op::IronSourceVideo, "", "----------- Show IronSource Video Not Ready to display"},
        FallBackRow{"UnityVideo_Unity", N, N, Y, N, N, Op::UnityVideo, "Unity", "--------- Show Unity RewardBasedVideo IsUnityVideoRequested=False"},
        FallBackRow{"UnityVideoFailed_IronSource", Y, Y, Y, N, Y, Op::UnityVideo, "IronSource",
                    "-------- Show IronSource Reward video call as Unity Failed.."},
        FallBackRow{"UnityVideoFailed_Admob", Y, N, Y, N, Y, Op::UnityVideo, "Admob", "-------- Show Admobe Reward video call as Unity Failed.."},
        FallBackRow{"UnityVideoFailed_Nothing", N, N, Y, N, Y, Op::UnityVideo, "", "-------- Unity Video Not ready to display"}),
    [](const auto& info) { return std::string(info.param.name); });

// [SECTION] outcomes of a video, per network

enum class Viewer { Watches, Skips, ClosesEarly, ShowFails };

// One way for a video to end on one network, and whether the game should then be told to give the
// reward.
struct OutcomeRow {
    const char* name;
    const char* network;
    Viewer viewer;
    bool rewarded;
};

class VideoOutcomes : public ServicesTest, public ::testing::WithParamInterface<OutcomeRow> {};

// Goes through the ad manager instead of the adapter, since the callback that carries the outcome
// is given there.
TEST_P(VideoOutcomes, EachVideoReportsOnceWhetherItWasWatched) {
    const OutcomeRow& row = GetParam();
    const std::string network = row.network;
    Fill(network, true);
    if (row.viewer == Viewer::ClosesEarly) Set("testAds." + network + ".earlyClose", "true");
    Boot();
    Preload();
    // Switched on after Preload, so the video is already loaded and it is the showing that fails.
    if (row.viewer == Viewer::ShowFails) Set("testAds." + network + ".showFailure", "true");
    // The rotation names networks by number: 1 is IronSource, 2 Admob and 3 Unity. With a single
    // entry no other network takes part in the rotation.
    ads->RotationVideoAdsList = {network == "IronSource" ? 1 : network == "Admob" ? 2 : 3};
    // Called after the list is replaced, so the rotation starts from an index chosen for the new
    // list.
    ads->SetInitialAdIndex();
    ads->RequestRewardVideo();
    std::vector<bool> reports;
    // Collects every report instead of keeping the last, so a second report for the same video
    // would show in the size.
    ads->ShowRewardVideoWithCallback([&](bool rewarded) { reports.push_back(rewarded); });
    // The other two viewers need no action here: the early close and the failed show come from the
    // settings above.
    if (row.viewer == Viewer::Watches) WatchToEnd();
    if (row.viewer == Viewer::Skips) Skip();
    // Leaves time for an early close to happen and for a late or repeated report to arrive before
    // they are counted.
    Frames(90);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], row.rewarded);
    EXPECT_FALSE(adapter->IsRewardVideoRequested) << "a later video would be refused";
    EXPECT_FALSE(screen->showing());
}

// Watching to the end is the one case that earns a reward. A skip, an early close or a failed show
// must still report, with false, so that a caller waiting for the outcome gets its answer.
INSTANTIATE_TEST_SUITE_P(Networks, VideoOutcomes,
                         ::testing::Values(OutcomeRow{"Admob_Watched", "Admob", Viewer::Watches, true},
                                           OutcomeRow{"Admob_Skipped", "Admob", Viewer::Skips, false},
                                           OutcomeRow{"Admob_ClosedEarly", "Admob", Viewer::ClosesEarly, false},
                                           OutcomeRow{"Admob_ShowFailed", "Admob", Viewer::ShowFails, false},
                                           OutcomeRow{"IronSource_Watched", "IronSource", Viewer::Watches, true},
                                           OutcomeRow{"IronSource_Skipped", "IronSource", Viewer::Skips, false},
                                           OutcomeRow{"IronSource_ShowFailed", "IronSource", Viewer::ShowFails, false},
                                           OutcomeRow{"Unity_Watched", "Unity", Viewer::Watches, true},
                                           OutcomeRow{"Unity_Skipped", "Unity", Viewer::Skips, false},
                                           OutcomeRow{"Unity_ShowFailed", "Unity", Viewer::ShowFails, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// [SECTION] guards, retries and the screen

TEST_F(ServicesTest, ASecondVideoWhileOneShowsIsRefusedWithoutAnOutcome) {
    // All three networks have a video ready, so a refusal below cannot be put down to an empty
    // network.
    Fill("Admob", true);
    Fill("IronSource", true);
    Fill("Unity", true);
    Boot();
    Preload();
    adapter->ShowAdmobRewardBasedVideo();
    ASSERT_EQ(Showing(), "Admob");
    // Each entry point has its own refusal line, so the guard is proved separately for all three,
    // including the network already on screen.
    const std::pair<Op, const char*> tries[] = {
        {Op::AdmobVideo, "-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true"},
        {Op::IronSourceVideo, "-------- Show IronSource Reward is returning ISRewardVideoRequested true"},
        {Op::UnityVideo, "-------- Show Unity RewardVideo returning as IsRewardVideoRequested"}};
    int reports = 0;
    // Counts calls whatever their value, because a refused request must not report even a false:
    // the caller could take it for the running video's outcome.
    ads->RewardSuccessEvent = [&](bool) { ++reports; };
    for (const auto& [show, line] : tries) {
        Perform(*adapter, show);
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    EXPECT_EQ(Showing(), "Admob");
    EXPECT_EQ(reports, 0);
    WatchToEnd();
    // The refusals left the first video's report in place, and it arrives exactly once when that
    // video ends.
    EXPECT_EQ(reports, 1);
}

TEST_F(ServicesTest, AFailedAdmobVideoLoadIsRetriedOnceUntilTheNextClose) {
    // Set before Boot, so the first load fails as well as the retry.
    Set("testAds.Admob.loadFailure", "true");
    Boot();
    adapter->RequestAdmobRewardBasedVideo();
    Frames(5);
    // One request gives two failures, the first load and the single automatic retry. RequestCount
    // stands at 1 after it, which is what stops a third attempt.
    EXPECT_EQ(log.Count("-------- Admob HandleRewardBasedVideoFailedToLoad event received with message: network error (test setting)"), 2);
    EXPECT_EQ(adapter->RequestCount, 1);
    // The pending flag has to be cleared after the last failure, or the request made next would be
    // taken for one still running.
    EXPECT_FALSE(adapter->IsRequestedAdmobRewardBasedVideo);
    adapter->RequestAdmobRewardBasedVideo();  // a page asks again: loads, fails, no retry
    Frames(5);
    // The log is not cleared in between, so this is a running total: the earlier 2 plus 1 for the
    // new request, which gets no retry of its own.
    EXPECT_EQ(log.Count("-------- Admob HandleRewardBasedVideoFailedToLoad event received with message: network error (test setting)"), 3);
}

TEST_F(ServicesTest, AClosedAdmobInterstitialIsDestroyedAndTheNextRequestMakesANewOne) {
    Fill("Admob", true);
    Boot();
    adapter->RequestAdmobInterstitial();
    Frames(2);
    // Kept for comparison: after the close this ad must no longer be loaded, and the next request
    // must put a different one in its place.
    auto first = adapter->AdmobInterstitial;
    // Asking again while an ad is ready must not replace it; the logged line shows that the
    // request returned early.
    adapter->RequestAdmobInterstitial();
    EXPECT_TRUE(log.Contains("------ Admob Ad Ready Already(interstitial) so returning"));
    adapter->ShowAdmobInterstitial();
    WatchToEnd();
    EXPECT_TRUE(log.Contains("-------- Admob HandleAdClosed event received"));
    EXPECT_FALSE(first->IsLoaded());
    adapter->RequestAdmobInterstitial();
    EXPECT_NE(adapter->AdmobInterstitial, first);
}

TEST_F(ServicesTest, TheTestAdHoldsGameTimeAndSoundAndClosesOnlyWhenAllowed) {
    Fill("IronSource", true);
    Boot();
    Preload();
    // A value other than the usual 1, so the check at the end tells a restored volume from one
    // simply reset to full.
    engine::AudioListener::volume = 0.8f;
    adapter->ShowIronSourceInterstitial();
    ASSERT_EQ(Showing(), "IronSource");
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_TRUE(engine::Input::uiOnly()) << "input goes to the ad only";
    // Taken while the ad is up. With the time scale at 0, the ten frames below must leave it
    // exactly the same.
    const float gameTime = engine::Time::time;
    screen->OnBtnClick("Btn_AdClose");  // the close button is not there yet
    Frames(10);
    EXPECT_TRUE(screen->showing());
    EXPECT_EQ(engine::Time::time, gameTime);
    // Once the ad can be closed and is, the time scale, volume and input must all return to what
    // they were before it.
    WatchToEnd();
    EXPECT_FALSE(screen->showing());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.8f);
    EXPECT_FALSE(engine::Input::uiOnly());
    EXPECT_TRUE(log.Contains("------- IronSource Interstitial Ad Closed Event"));
}

// Test ads closing, with a rewarded video through the ad manager, Unity first in the rotation.
class TestAdClosing : public ServicesTest {
protected:
    // Adds 1 for a reward and 100 for none, so one number gives both the kind and the count: 0
    // means no report yet, and 101 would mean one of each. The callback holds a reference, so the
    // caller's variable must outlive the video.
    void ShowUnityVideo(int& rewarded) {
        ads->RotationVideoAdsList = {3};
        ads->SetInitialAdIndex();
        ads->RequestRewardVideo();
        ads->ShowRewardVideoWithCallback([&rewarded](bool r) { rewarded += r ? 1 : 100; });
    }
};

TEST_F(TestAdClosing, AHeadlessTestAdClosesItselfWhenItCouldBeClosed) {
    // The test ad is to close without input, so the test sends no key and no click.
    Set("testAds.autoClose", "true");
    Fill("Unity", true);
    Boot();
    int rewarded = 0;  // 1 for a reward, 100 for none
    ShowUnityVideo(rewarded);
    ASSERT_EQ(Showing(), "Unity");
    // Long enough for the video to reach the point where it may be closed. The reward of 1 shows
    // that it closed as watched, not as skipped.
    Frames(120);
    EXPECT_FALSE(screen->showing());
    EXPECT_EQ(rewarded, 1);
}

TEST_F(TestAdClosing, TheKeyboardSkipsATestVideoAndClosesAnInterstitialOnlyOnceItCan) {
    engine::InputSystem input;
    // A full press and release over two frames, so that later presses of the same key register as
    // new ones.
    auto key = [&](engine::KeyCode k) {
        input.Queue({.type = engine::InputEvent::Type::KeyDown, .key = k});
        Frames(1);
        input.Queue({.type = engine::InputEvent::Type::KeyUp, .key = k});
        Frames(1);
    };
    Fill("Unity", true);
    Fill("IronSource", true);
    Boot();
    Preload();
    int rewarded = 0;  // 1 for a reward, 100 for none
    ShowUnityVideo(rewarded);
    ASSERT_EQ(Showing(), "Unity");
    // A video can be skipped at once, and the price is the reward: its callback reports false,
    // which adds 100.
    key(engine::KeyCode::Escape);
    EXPECT_FALSE(screen->showing());
    EXPECT_EQ(rewarded, 100) << "skipped: no reward";

    adapter->ShowIronSourceInterstitial();
    ASSERT_EQ(Showing(), "IronSource");
    // The same key is pressed twice, before and after the wait. The first press must do nothing,
    // since an interstitial cannot be skipped before its close button appears.
    key(engine::KeyCode::Return);
    EXPECT_TRUE(screen->showing()) << "not before its close button is up";
    // Gives the close button time to come up, so the second press is the one that closes the ad.
    Frames(150);
    key(engine::KeyCode::Return);
    EXPECT_FALSE(screen->showing());
}

}  // namespace
