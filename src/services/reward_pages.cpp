/*
 * Runs six popup pages from creation to closing and passes their rewards on. A page takes its
 * class's static slot and hides itself in Awake, becomes visible through Open, hides again in
 * Close and gives the slot up in OnDestroy. Coins leave by two paths: at once through the
 * callbacks controller, or after a delay through a coroutine on the ad manager. Both services are
 * looked up at the moment of use, since either may be absent, and prompt texts and reward amounts
 * are read from the ad manager at that time too.
 */
#include "services/reward_pages.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/callbacks_controller.h"
#include "services/service_settings.h"

using engine::Tween;
using DescKind = AdManager::RewardDescType;

namespace {
constexpr float kEntrance = 0.4f;

void AddCoins(int coins, DescKind desc, AdManager::RewardType type) {
    if (CallbacksController* callbacks = CallbacksController::instance) callbacks->AddCoins(coins, desc, type);
}

// The coroutine is started on the ad manager, not on the page, because the rate and share pages
// hide themselves right after asking for the coins.
void CoinsLater(int coins, DescKind desc) {
    if (AdManager* ads = AdManager::instance) ads->StartCoroutine(ads->AddCoinsWithDelay(2.0f, coins, desc));
}
}  // namespace

// The panel lands at anchored position (0, 0) whatever the scene data holds, so its anchors must
// make that its resting place. A null panel, or one without a RectTransform, is left alone.
void DropIn(engine::GameObject* popUp) {
    if (!popUp) return;
    engine::RectTransform* rect = popUp->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // An entrance still running from an earlier opening would go on writing the same position, so
    // it is cancelled first.
    Tween::Cancel(popUp);
    // Set at once so that the panel is not seen at its resting place before the tween's first
    // update.
    rect->anchoredPosition = {0.0f, 1000.0f};
    Tween::Value(popUp, glm::vec2(0.0f, 1000.0f), glm::vec2(0.0f), kEntrance)
        .SetEase(engine::Ease::Spring)
        .OnUpdate([rect](glm::vec2 v) { rect->anchoredPosition = v; });
}

// The zero scale is applied immediately and only the growth waits. With delay 2.5 and the default
// 0.4, a button starts to appear at 2.5 and reaches full size at 2.9. The final scale is 1, not
// the scale the button had before.
void ButtonPop(engine::GameObject* button, float delay, float seconds) {
    if (!button) return;
    Tween::Cancel(button);
    button->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    Tween::Scale(button, {1.0f, 1.0f, 1.0f}, seconds).SetDelay(delay).SetEase(engine::Ease::Spring);
}

// [SECTION] welcome gift

void WelcomeGiftPage::Awake() { ClaimPage(instance, this); }
void WelcomeGiftPage::OnDestroy() { ReleasePage(instance, this); }

void WelcomeGiftPage::Open() {
    engine::Debug::Trace(engine::LogLevel::Error, "----------- welcomegift open");
    gameObject()->SetActive(true);
    DropIn(PopUp);
}

void WelcomeGiftPage::claimBtnClick() {
    if (AdManager* ads = AdManager::instance) AddCoins(ads->WelcomeGiftReward, DescKind::WelcomeGift, AdManager::RewardType::WelcomeGift);
    // Blocks a second claim of the same gift; Open does not enable the button again.
    if (ClaimBtn) ClaimBtn->interactable = false;
    Close();
}

// Closing also moves the game on to its first scene, so this page has to be closed even when no
// gift is claimed.
void WelcomeGiftPage::Close() {
    gameObject()->SetActive(false);
    if (AdManager* ads = AdManager::instance) ads->LoadFirstScene();
}

// [SECTION] coins added

void CoinsAddedPopUp::Awake() { ClaimPage(instance, this); }
void CoinsAddedPopUp::OnDestroy() { ReleasePage(instance, this); }

void CoinsAddedPopUp::Open(int Coins, DescKind rewardType) {
    gameObject()->SetActive(true);
    if (Desc) {
        switch (rewardType) {
        case DescKind::WatchVideo: Desc->text = "Thank you for Watching!"; break;
        case DescKind::Sharing: Desc->text = "Thank you for Sharing!"; break;
        case DescKind::Rating: Desc->text = "Thank you for Rating!"; break;
        case DescKind::Notification:
        case DescKind::Other: Desc->text = ""; break;
        // The welcome gift keeps whatever text the label already has.
        case DescKind::WelcomeGift: break;
        }
    }
    if (RewardDesc) RewardDesc->text = "Your reward " + std::to_string(Coins) + " Coins";
    DropIn(PopUp);
    ButtonPop(CloseBtn, 2.5f);
}

void CoinsAddedPopUp::WatchVideoClick() {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    // The result arrives later, when this page may be gone. The callback therefore holds a Ref
    // that it tests before closing, and looks the ad manager up again. The coins do not depend on
    // the page still existing.
    ads->ShowRewardVideoWithCallback([self = engine::Ref<CoinsAddedPopUp>(this)](bool rewarded) {
        AdManager* ads = AdManager::instance;
        if (!rewarded || !ads) return;
        const int coins = ads->RewardToWatchAnotherVideo;
        AddCoins(coins, DescKind::WatchVideo, AdManager::RewardType::WatchVideoAgain);
        engine::Application::ShowToast(std::to_string(coins) + " coins added successfully");
        if (self) self->Close();
        engine::Application::ShowToast(std::to_string(coins) + " Coins added successfully");
    });
}

void CoinsAddedPopUp::Close() { gameObject()->SetActive(false); }

// [SECTION] rate

int RatePage::AddRateSuccessListener(std::function<void()> listener) {
    // Ids start at 1 and are not reused. The counter and the list are static, so listeners outlive
    // any single page and must be removed by id.
    static int next = 0;
    RateSuccessCallBack.emplace_back(++next, std::move(listener));
    return next;
}

void RatePage::RemoveRateSuccessListener(int id) {
    std::erase_if(RateSuccessCallBack, [id](const auto& l) { return l.first == id; });
}

void RatePage::Awake() { ClaimPage(instance, this); }
void RatePage::OnDestroy() { ReleasePage(instance, this); }

void RatePage::Open() {
    gameObject()->SetActive(true);
    // Neither answer button shows until a star is picked, and stars lit in an earlier opening are
    // cleared.
    for (engine::GameObject* star : FillStars) engine::SetActive(star, false);
    engine::SetActive(ThankYouBtn, false);
    engine::SetActive(RateBtn, false);
    AdManager* ads = AdManager::instance;
    if (Desc && ads && !ads->RateDesc.empty()) Desc->text = ads->RateDesc;
    DropIn(PopUp);
}

void RatePage::StarClick(int StarCount) {
    engine::SetActive(RateBtn, false);
    engine::SetActive(ThankYouBtn, false);
    // Keeps the loop inside the star list: a count of 5 with four stars lights four, and a
    // negative count lights none.
    const int lit = std::clamp(StarCount, 0, static_cast<int>(FillStars.size()));
    for (int i = 0; i < lit; ++i) engine::SetActive(FillStars[static_cast<size_t>(i)], true);
    // Four or more stars lead to the store button, three or fewer to the thank-you button. The
    // choice uses the count as passed, not the clamped one.
    engine::SetActive(StarCount > 3 ? RateBtn : ThankYouBtn, true);
}

// Shared end of both answers. The listeners run on a copy of the list, so one added during the
// calls is first called at the next rating; the page closes after them.
void RatePage::Rated() {
    engine::PlayerPrefs::SetString("IsRated", "true");
    // A listener may remove itself.
    auto listeners = RateSuccessCallBack;
    for (auto& [id, listener] : listeners) {
        // Calling an empty std::function would throw.
        if (listener) listener();
    }
    Close();
}

// Only this path opens the store page and gives coins; the thank-you path just records the rating
// and tells the listeners.
void RatePage::RateClick() {
    engine::PlayerPrefs::SetString("IsRated", "true");
    engine::Application::OpenURL("market://details?id=" + ServiceSettings::Get().packageId);
    if (AdManager* ads = AdManager::instance; ads && ads->RateCoins > 0) CoinsLater(ads->RateCoins, DescKind::Rating);
    Rated();
}

void RatePage::ThankYouClick() { Rated(); }

void RatePage::Close() { gameObject()->SetActive(false); }

// [SECTION] share

void SharePage::Awake() { ClaimPage(instance, this); }
void SharePage::OnDestroy() { ReleasePage(instance, this); }

void SharePage::Open() {
    gameObject()->SetActive(true);
    AdManager* ads = AdManager::instance;
    if (Desc && ads && !ads->ShareDesc.empty()) Desc->text = ads->ShareDesc;
    DropIn(PopUp);
    ButtonPop(CloseBtn, 2.5f, 0.5f);
}

void SharePage::ShareClick() {
    // The flag is stored at the click, and the coins are queued without waiting for an outcome
    // from the share call.
    engine::PlayerPrefs::SetString("IsFBShared", "true");
    AdManager* ads = AdManager::instance;
    if (ads) ads->FacebookShare(0);
    if (ads && ads->ShareCoins > 0) CoinsLater(ads->ShareCoins, DescKind::Sharing);
    Close();
}

void SharePage::Close() { gameObject()->SetActive(false); }

// [SECTION] menu ad

void MenuAdPage::Awake() { ClaimPage(instance, this); }
void MenuAdPage::OnDestroy() { ReleasePage(instance, this); }

// Nothing is shown yet: the page appears when the delayed call finds showMenuAd by name in the
// table from methods().
void MenuAdPage::Open() {
    if (AdManager* ads = AdManager::instance) Invoke("showMenuAd", ads->menuAdDelay);
}

void MenuAdPage::showMenuAd() {
    gameObject()->SetActive(true);
    if (MenuAdImg) {
        MenuAdImg->color.a = 0.0f;
        Tween::Value(MenuAdImg->gameObject(), 0.0f, 1.0f, 1.0f).OnUpdate([img = MenuAdImg](float a) { img->color.a = a; });
    }
    if (CloseBtn) CloseBtn->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    ButtonPop(CloseBtn, 2.5f);
}

void MenuAdPage::MenuAdClick() {
    const std::string link = AdManager::instance ? AdManager::instance->MenuAdLinkTo : "";
    engine::Debug::Log("MenuAdLink=" + link);
    engine::Application::OpenURL(link);
    Close();
}

// Without a fetched picture the image keeps what it already shows.
void MenuAdPage::SetMenuAdTexture() {
    AdManager* ads = AdManager::instance;
    if (!MenuAdImg || !ads || !ads->menuAdImg || ads->menuAdImg->empty()) return;
    ShowBitmap(MenuAdImg, *ads->menuAdImg);
}

// The image must not be null and must be the sole user of its current texture, because that
// texture is destroyed here before the new one is created.
void ShowBitmap(engine::Image* image, const engine::Bitmap& picture) {
    if (image->sprite) engine::Textures::Destroy(image->sprite->texture);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = engine::Textures::Create(picture.width, picture.height, picture.rgba);
    sprite->pixelSize = {picture.width, picture.height};
    image->sprite = sprite;
}

void MenuAdPage::Close() { gameObject()->SetActive(false); }

const engine::MethodTable& MenuAdPage::methods() const {
    // The name must match the string passed to Invoke in Open; renaming one without the other
    // breaks the delayed showing.
    static const engine::MethodTable table = engine::MethodTable::Of<MenuAdPage>("MenuAdPage").Add("showMenuAd", &MenuAdPage::showMenuAd);
    return table;
}

// [SECTION] watch video

void WatchVideoPage::Awake() { ClaimPage(Instance, this); }
void WatchVideoPage::OnDestroy() { ReleasePage(Instance, this); }

void WatchVideoPage::Open() {
    gameObject()->SetActive(true);
    // The offer comes first, at 0.2, and the close button follows at 1.0.
    ButtonPop(watchNUnlockBtn, 0.2f);
    ButtonPop(CloseBtn, 1.0f);
}

void WatchVideoPage::Close() { gameObject()->SetActive(false); }
