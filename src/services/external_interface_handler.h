// The maker's shared external-interface singleton: texts for some buttons (the more-games badge,
// the share and rate lines) and a set of calls that only remember, log and answer their caller.
// It creates its own persistent scene object on first use (the window already keeps the screen
// awake while the game runs).
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

enum class eBUTTON_CALL_STATE { None, SignIn, SignOut, LeaderBoard, Achievements, MoreGames, FBShare, Rate };
enum class eADS_STATE { None, LevelComplete, LevelFailed, Pause, Menu };
enum class eVIDEO_ADS_STATE { None, ResumeGame, ResumeVideoAds, DoubleCoins };

class ExternalInterfaceHandler : public engine::Component {
public:
    using Callback = std::function<void(eBUTTON_CALL_STATE state, bool status)>;

    static ExternalInterfaceHandler* Instance();
    void OnDestroy() override;

    std::string getStringForPopUps(eBUTTON_CALL_STATE buttonId);
    bool getSocialButtonStatus(eBUTTON_CALL_STATE state);
    bool getRateShareStatus(eBUTTON_CALL_STATE state, int levelNo);
    void OnExternalCallFromGame(eBUTTON_CALL_STATE state, Callback callback);
    void OnAdsRelatedCalls(eADS_STATE state, int levelNo, Callback callback);
    void OnPGSRelatedCalls(eBUTTON_CALL_STATE state, int value);
    void OnVideoAdsViewSuccess(eVIDEO_ADS_STATE state);
    void OnReturn(eBUTTON_CALL_STATE state, bool status);
    void ShowToastMsg(const std::string& text);

private:
    static inline ExternalInterfaceHandler* instance_ = nullptr;
    eBUTTON_CALL_STATE state_ = eBUTTON_CALL_STATE::None;
    Callback callback_;
};

// The badge count of the more-games button.
class UpdateMoregamesCount : public engine::Component {
public:
    engine::Text* countText = nullptr;  // its own text when not set
    void OnEnable() override;
};
