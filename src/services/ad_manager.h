// The one place the game touches the monetisation layer: page hooks (RunActions) that pre-load
// and show interstitials by a rotation over the networks, rewarded videos for coins or for a
// caller's callback, delayed coins, the rate and share prompts, the social actions, forwards to
// the other services, and the start of the application (welcome gift, then the menu scene).
// It sits on the boot scene's persistent object and implements the game's AdCalls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/image.h"
#include "ui/level/ad_calls.h"

namespace engine {
struct Scene;
}

class AdManager : public engine::Component, public AdCalls {
public:
    enum class GameCategory { Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7 };
    using PageType = AdCalls::PageType;
    using RewardType = AdCalls::RewardType;
    enum class RewardDescType { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

    static inline AdManager* instance = nullptr;

    // [SECTION] fields, in their order
    engine::GameObject* Loading = nullptr;
    GameCategory Game_Category = GameCategory::Action;
    float menuAdDelay = 1.0f;
    std::string AllCommonUrl;
    std::vector<int> RatingPopInLevels;
    std::vector<int> SharingPopInLevels;
    std::string ShareUrl;
    bool IsMenuAdOpened = false;
    float PopUpDelayTime = 1.0f;
    int SessionCount = 0;
    int AdIndexAtRAdsList = 0;
    int AdIndexAtVideoRAdsList = 0;
    int WelcomeGiftReward = 0;
    int RewardToWatchAnotherVideo = 0;
    std::string RateDesc, ShareDesc;
    int AdInPages[6] = {1, 0, 0, 4, 0, 6};
    std::vector<int> RotationAdsList{1, 2, 3};
    std::vector<int> RotationVideoAdsList{1, 2, 3};
    int AdDelay = 90;
    float LcAdDelay = 0.0f, LfAdDelay = 0.0f, PreLfAdDelay = 0.0f, LsAdDelay = 0.0f;
    float UpgradeAdDelay = 0.0f;  // set with LsAdDelay by the remote configuration; the gun shop uses LsAdDelay
    int RateCoins = 0, ShareCoins = 0;
    int VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;
    float LastAdShownTime = 0.0f;
    std::shared_ptr<const engine::Bitmap> menuAdImg;
    std::string MenuAdImgLink, MenuAdLinkTo, MgLink, ExitLink;
    bool IsMenuLoaded = false;
    std::string MenuAdUrl;
    std::vector<std::shared_ptr<const engine::Bitmap>> MgImgList;
    std::vector<std::string> MgImgLinkList, MgLinkToList;
    RewardVideoCallback RewardSuccessEvent;
    bool isPopUpOpened = false;
    int RotationAdCheckCount = 0, RotationVideoAdCheckCount = 0;
    // The run was started in a level (--level): the start neither gives the welcome gift (it
    // waits for the first real start) nor loads the menu.
    bool IsTestStart = false;
    // The remote configuration has settled that no menu ad picture comes this run, so the start
    // does not wait for one.
    bool NoMenuAdComing = false;

    // Takes the scene values (category, coins, texts, delays, prompt levels) from the service settings.
    void ApplySettings();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // [SECTION] AdCalls
    void RunActions(PageType CurrentPage, int LvlNo, int score) override;
    void ShowRewardVideo(int coins, RewardType type) override;
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) override;
    void FacebookShare(int rewardCoins) override;

    // [SECTION] interstitials and videos
    void ShowAd();
    void RequestAd();
    void RequestAdWithDelay();
    void RequestRewardVideo();
    void VideoWatchedSuccessfully(bool isRewarded);
    void SetInitialAdIndex();

    // [SECTION] prompts, coins and social actions
    bool CheckAndDisplayPopUp(int LvlNo);
    void ShowRatePopUp();
    void ShowSharePopUp();
    engine::Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    void ShareIT();
    void FBLike(int rewardCoins);
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void InstagramFollow(int rewardCoins);

    // [SECTION] forwards to the other services
    void ShowLeaderBoards();
    void ShowAchievements();
    void SubmitScore(int score);
    void UnlockAchievements(int LvlNo);
    void ShowMoreGames();
    void ShowToast(const std::string& msg);
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames();
    void HideLCMoreGames();

    // [SECTION] start of the application
    void LoadFirstScene();
    engine::Routine OpenMenuScene(float waitTime, bool IsFromXml);
    bool isWifi_OR_Data_Availble();
    void GoToPush();

    static const char* PageName(PageType page);
    // The per-category configuration document's path from the settings ("" for an unknown category).
    static std::string CategoryDocument(int category);

    const engine::MethodTable& methods() const override;

private:
    bool SlotOn(int slot) const { return AdInPages[slot] == slot + 1; }
    void SocialAction(const std::string& link, const char* storedKey, int rewardCoins);
    void OnSceneLoaded(const engine::Scene& scene);
    void StartVideo();
    bool listening_ = false;
    bool enabled_ = false;
};

// Advances a rotation: at most 3 steps, passing 0 (switched-off) entries.
void AdvanceRotation(const std::vector<int>& list, int& index, int& stepCount);
