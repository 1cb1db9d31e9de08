// The ad test page: one button per network operation, each using only its own network (no
// fall-backs), so a maintainer can see what each network serves. It drives the live adapter's
// clients, so loads, events and closed videos are handled and reported exactly as in play.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "services/ad_clients.h"

class AdsDisplayCheck : public engine::Component {
public:
    void AdmobInterstitalLoad();
    void AdmobInterstitialShow();
    void AdmobRewardedlLoad();
    void AdmobRewardedShow();
    void UnityInterstitalShow();
    void UnityRewardedShow();
    void IronSourceInterstitalLoad();
    void IronSourceInterstitialShow();
    void IronSourceRewardedShow();
    void IronSourceValidate();
};

// The buttons of the test page; "Btn_Back" loads "MenuSample".
class AdsCheckSamplePage : public engine::Component {
public:
    AdsDisplayCheck* check = nullptr;
    void OnBtnClick(const std::string& name);
};
