// The small pages the services layer opens over any scene: the welcome gift, the coins-added
// popup, the rate and share prompts, the menu ad and the watch-video offer of the gun shop. Each
// hides its scene object when created and shows it, with a short entrance, when opened. Their
// pictures and layout are scene data (content/pages/service_pages.cpp).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "services/ad_manager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The entrances: a panel dropping in from 1000 units above its place, and a button popping
// from nothing to its size after a delay (hidden until then).
void DropIn(engine::GameObject* popUp);
void ButtonPop(engine::GameObject* button, float delay, float seconds = 0.4f);
// A page keeps itself in its class's static slot, hidden until opened, and leaves the slot
// when it goes.
template <class Page>
void ClaimPage(Page*& slot, Page* page) {
    slot = page;
    page->gameObject()->SetActive(false);
}
template <class Page>
void ReleasePage(Page*& slot, Page* page) {
    if (slot == page) slot = nullptr;
}

// Shows a fetched picture in an image (its previous picture's texture is released).
void ShowBitmap(engine::Image* image, const engine::Bitmap& picture);

class WelcomeGiftPage : public engine::Component {
public:
    static inline WelcomeGiftPage* instance = nullptr;
    engine::GameObject* PopUp = nullptr;
    engine::Button* ClaimBtn = nullptr;
    engine::Text* Desc = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void claimBtnClick();
    void Close();
};

class CoinsAddedPopUp : public engine::Component {
public:
    static inline CoinsAddedPopUp* instance = nullptr;
    engine::GameObject* PopUp = nullptr;
    engine::GameObject* CloseBtn = nullptr;
    engine::Text* Desc = nullptr;
    engine::Text* RewardDesc = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Open(int Coins, AdManager::RewardDescType rewardType);
    void WatchVideoClick();
    void Close();
};

class RatePage : public engine::Component {
public:
    static inline RatePage* instance = nullptr;
    engine::GameObject* PopUp = nullptr;
    std::vector<engine::GameObject*> FillStars;
    engine::GameObject* RateBtn = nullptr;
    engine::GameObject* ThankYouBtn = nullptr;
    engine::Text* Desc = nullptr;
    // Called after every rating; a listener stays until removed by the id AddListener gave.
    static inline std::vector<std::pair<int, std::function<void()>>> RateSuccessCallBack;
    static int AddRateSuccessListener(std::function<void()> listener);
    static void RemoveRateSuccessListener(int id);

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();
    void Close();

private:
    void Rated();
};

class SharePage : public engine::Component {
public:
    static inline SharePage* instance = nullptr;
    engine::GameObject* PopUp = nullptr;
    engine::GameObject* CloseBtn = nullptr;
    engine::Text* Desc = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void ShareClick();
    void Close();
};

class MenuAdPage : public engine::Component {
public:
    engine::Image* MenuAdImg = nullptr;
    engine::GameObject* CloseBtn = nullptr;
    static inline MenuAdPage* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void showMenuAd();
    void MenuAdClick();
    void SetMenuAdTexture();
    void Close();

    const engine::MethodTable& methods() const override;
};

class WatchVideoPage : public engine::Component {
public:
    static inline WatchVideoPage* Instance = nullptr;
    engine::GameObject* watchNUnlockBtn = nullptr;
    engine::GameObject* CloseBtn = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Open();
    void Close();
};
