// The operations the game's pages call on the ad manager. The ad manager implements them and
// sets `instance` while it lives; until then (and in a level scene started on its own) it is
// null, and every caller skips the call.
#pragma once

#include <functional>

class AdCalls {
public:
    enum class PageType { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };
    enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4 };
    // Told once whether the video was watched to its end.
    using RewardVideoCallback = std::function<void(bool rewarded)>;

    static inline AdCalls* instance = nullptr;

    virtual ~AdCalls() = default;

    // A page was reached: level number and coin balance where the page has them.
    virtual void RunActions(PageType CurrentPage, int LvlNo, int score) = 0;
    // A rewarded video whose reward is `coins` of kind `type`.
    virtual void ShowRewardVideo(int coins, RewardType type) = 0;
    virtual void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) = 0;
    virtual void FacebookShare(int index) = 0;
};
