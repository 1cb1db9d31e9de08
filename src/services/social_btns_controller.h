// The maker's social pages offered one at a time for coins: Facebook, YouTube, Twitter and
// Instagram in turn, skipping a page already visited ("ScocialBtnType" keeps the turn across
// runs); once all four are visited nothing is offered.
#pragma once

#include "engine/core/component.h"

class AdManager;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class SocialBtnsController : public engine::Component {
public:
    engine::GameObject* FacebookBtn = nullptr;
    engine::GameObject* YoutubeBtn = nullptr;
    engine::GameObject* TwitterBtn = nullptr;
    engine::GameObject* InstagramBtn = nullptr;
    engine::Text* FBCoinsTxt = nullptr;
    engine::Text* YoutubeCoinsTxt = nullptr;
    engine::Text* TwitterCoinsTxt = nullptr;
    engine::Text* InstagramCoinsTxt = nullptr;
    int FBRewardCoins = 0, YoutubeRewardCoins = 0, TwitterRewardCoins = 0, InstagramRewardCoins = 0;
    static inline SocialBtnsController* instance = nullptr;
    int BtnType = 0;  // the position in the cycle: 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram
    int currentBtn = 0;
    bool IsFoundPossibility = false;
    engine::GameObject* Panel = nullptr;  // what Open shows and Close hides

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Open();
    void GetBtnDisplay();
    void FacebookClick();
    void YoutubeClick();
    void TwitterClick();
    void InstagramClick();
    void Close();

private:
    // The ad manager opens the page, marks it visited and pays; the next page is offered.
    void Visit(void (AdManager::*action)(int rewardCoins), int coins);
};
