// Turns a finished rewarded video into its reward and grants coins for every service path.
// Coins go through the preferences store at once.
#pragma once

#include "engine/core/component.h"
#include "services/ad_manager.h"

class CallbacksController : public engine::Component {
public:
    static inline CallbacksController* instance = nullptr;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // The outcome of a video shown with ShowRewardVideo.
    void VideoRewardCallback(bool isRewarded);
    // Adds to the total coins and, except for the welcome gift and a video watched again, opens
    // the coins-added popup.
    void AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType);
};
