/*
 * Turns a finished rewarded video into its reward and adds coins to the player's total. The kind
 * and amount are read from AdManager when the video ends, so they must be set before it starts and
 * left alone until then.
 */
#include "services/callbacks_controller.h"

#include "engine/core/log.h"
#include "game/state/static_variables.h"
#include "services/reward_pages.h"
#include "ui/level/in_game_ui_handler.h"

void CallbacksController::VideoRewardCallback(bool isRewarded) {
    AdManager* ads = AdManager::instance;
    if (!isRewarded || !ads) return;
    switch (ads->VideoRewardType) {
    case AdManager::RewardType::Coins:
        engine::Debug::Log("------ Give coins as reward");
        AddCoins(ads->VideoRewardCoins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
        break;
    case AdManager::RewardType::DoubleCoins:
        engine::Debug::Log("----- Give Double coins as reward");
        // The level's interface handles the doubling itself; the total is not changed here, and
        // without that interface nothing happens.
        if (InGameUIHandler* ui = InGameUIHandler::_instance) ui->Call_DbleRewardSuccess(ads->VideoRewardCoins);
        break;
    case AdManager::RewardType::Resume: engine::Debug::Log("----- Resume Game play"); break;
    default: break;
    }
}

void CallbacksController::AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType) {
    StaticVariables::mi_TotalCoins = StaticVariables::mi_TotalCoins + coins;
    engine::Debug::Log("---- AddCoins " + std::to_string(coins) + ", total " + std::to_string(StaticVariables::mi_TotalCoins));
    // The coins are already added at this point; these two kinds only skip the pop-up.
    if (rewardType == AdManager::RewardType::WelcomeGift || rewardType == AdManager::RewardType::WatchVideoAgain) return;
    if (CoinsAddedPopUp* popup = CoinsAddedPopUp::instance) popup->Open(coins, rewardDescType);
}
