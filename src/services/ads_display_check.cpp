/*
 * Runs single load and show operations on the ad clients owned by AdController, picked by button
 * name. OnBtnClick maps the name to a method of AdsDisplayCheck, which fetches the current
 * AdController and tests that the client is ready or free before it shows anything. The request
 * flags live in AdController, so what is started here also blocks, and is blocked by, requests
 * made elsewhere through the same flags. Unity results come back later through callbacks that
 * release the flags.
 */
#include "services/ads_display_check.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "services/ad_controller.h"

namespace {
using Result = UnityAdsClient::ShowResult;
}

void AdsDisplayCheck::AdmobInterstitalLoad() {
    // Without a controller a load does nothing and gives no message.
    if (AdController* a = AdController::instance) a->RequestAdmobInterstitial();
}

void AdsDisplayCheck::AdmobInterstitialShow() {
    AdController* a = AdController::instance;
    // The tests run left to right, so the client pointer is checked before IsLoaded is called on
    // it. A missing controller, a missing client and an ad not yet loaded all end in the same
    // toast.
    if (a && a->AdmobInterstitial && a->AdmobInterstitial->IsLoaded()) a->AdmobInterstitial->Show();
    else AdController::Toast("Admob ad not ready to display");
}

void AdsDisplayCheck::AdmobRewardedlLoad() {
    if (AdController* a = AdController::instance) a->RequestAdmobRewardBasedVideo();
}

void AdsDisplayCheck::AdmobRewardedShow() {
    AdController* a = AdController::instance;
    // IsRewardVideoRequested is shared by the rewarded videos of all three networks, so a second
    // one cannot start while one is pending; here that case also ends in the toast.
    if (a && !a->IsRewardVideoRequested && a->AdmobRewardBasedVideo && a->AdmobRewardBasedVideo->IsLoaded()) {
        // Set before Show, so that the flag is already up if the client reacts during the call.
        a->IsRewardVideoRequested = true;
        a->AdmobRewardBasedVideo->Show();
    } else {
        AdController::Toast("---------Admob Video not ready to display");
    }
}

void AdsDisplayCheck::UnityInterstitalShow() {
    AdController* a = AdController::instance;
    // Interstitials use their own flag, so a pending rewarded video does not block this one. A
    // repeated press returns silently.
    if (!a || a->IsUnityAdRequested) return;
    a->IsUnityAdRequested = true;
    a->unity.ShowInterstitial([](Result r) {
        // The controller is fetched again because the result may arrive after the one captured by
        // the click has gone; the static Toast works without it.
        if (AdController* a = AdController::instance) a->IsUnityAdRequested = false;
        if (r == Result::Failed) AdController::Toast("Unity Ads Failed");
    });
}

void AdsDisplayCheck::UnityRewardedShow() {
    AdController* a = AdController::instance;
    if (!a || a->IsRewardVideoRequested) return;
    // Both flags go up together and must come down together in the callback; if
    // IsRewardVideoRequested stayed set, the rewarded buttons of the other networks would be
    // blocked too.
    a->IsUnityVideoRequested = a->IsRewardVideoRequested = true;
    a->unity.Show(a->UnityPlacementId, [](Result r) {
        if (AdController* a = AdController::instance) a->IsUnityVideoRequested = a->IsRewardVideoRequested = false;
        if (r == Result::Failed) AdController::Toast("Unity Video Failed to display");
        // Reported after the flags are released, so a new video can be requested from within the
        // report. Only Finished counts as watched; a failed video is reported as false.
        AdController::ReportVideo(r == Result::Finished);
    });
}

void AdsDisplayCheck::IronSourceInterstitalLoad() {
    if (AdController* a = AdController::instance) a->LoadIronSourceInterstitial();
}

void AdsDisplayCheck::IronSourceInterstitialShow() {
    AdController* a = AdController::instance;
    // No request flag is involved here; the client's own readiness is the only condition.
    if (a && a->ironSource.IsInterstitialReady()) a->ironSource.ShowInterstitial();
    else AdController::Toast("Ironsource ad not ready to display");
}

void AdsDisplayCheck::IronSourceRewardedShow() {
    AdController* a = AdController::instance;
    if (a && !a->IsRewardVideoRequested && a->ironSource.IsRewardedVideoAvailable()) {
        // The flag is raised here but not lowered in this method, as Show returns nothing to wait
        // for.
        a->IsRewardVideoRequested = true;
        a->ironSource.ShowRewardedVideo();
    } else {
        AdController::Toast("IronSource Video not ready to display");
    }
}

void AdsDisplayCheck::IronSourceValidate() {
    if (AdController* a = AdController::instance) a->ValidateIntegration();
}

void AdsCheckSamplePage::OnBtnClick(const std::string& name) {
    using engine::Debug::Log;
    // Without a check object each name is ignored, Btn_Back included, and no warning is logged.
    if (!check) return;
    // The names are compared exactly, including their odd spellings, so they must match the button
    // names letter for letter.
    if (name == "AdmobInterstitalLoad") { Log("---- AdmobInterstitalLoad"); check->AdmobInterstitalLoad(); }
    else if (name == "AdmobInterstitialShow") { Log("---- AdmobInterstitialShow"); check->AdmobInterstitialShow(); }
    else if (name == "AdmobRewardedlLoad") { Log("---- AdmobRewardedlLoad"); check->AdmobRewardedlLoad(); }
    else if (name == "AdmobRewardedShow") { Log("---- AdmobRewardedShow"); check->AdmobRewardedShow(); }
    else if (name == "UnityInterstitalShow") { Log("---- UnityInterstitalShow"); check->UnityInterstitalShow(); }
    else if (name == "UnityRewardedShow") { Log("----UnityRewardedShow "); check->UnityRewardedShow(); }
    else if (name == "IronSourceInterstitalLoad") { Log("---- IronSourceInterstitalLoad"); check->IronSourceInterstitalLoad(); }
    else if (name == "IronSourceInterstitialShow") { Log("---- IronSourceInterstitialShow"); check->IronSourceInterstitialShow(); }
    else if (name == "IronSourceRewardedShow") { Log("---- IronSourceRewardedShow"); check->IronSourceRewardedShow(); }
    else if (name == "IronSourceValidate") { Log("---- IronSourceValidate"); check->IronSourceValidate(); }
    else if (name == "Btn_Back") engine::SceneManager::LoadScene("MenuSample");
    else engine::Debug::LogWarning("AdsCheckSamplePage: no button '" + name + "'");
}
