/*
 * Answers button questions from fixed rules and holds one waiting callback at a time.
 * OnExternalCallFromGame and OnAdsRelatedCalls store the callback, and OnReturn later gives it the
 * outcome; a resumed video ad is one route there. The last button state is remembered, so that an
 * answer without a state of its own can be reported under it.
 */
#include "services/external_interface_handler.h"

#include <random>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "services/dont_destroy_on_load.h"

namespace {
using engine::Debug::Log;
constexpr std::string_view kProductName = "Primeval Hunt";

std::string AboutProduct(std::string_view before, std::string_view after) {
    std::string line;
    line.reserve(before.size() + kProductName.size() + after.size());
    return line.append(before).append(kProductName).append(after);
}
}  // namespace

ExternalInterfaceHandler* ExternalInterfaceHandler::Instance() {
    // Once OnDestroy has cleared the pointer, the next call builds a new object here.
    if (!instance_) {
        engine::GameObject* go = engine::GameObject::Create("ExternalInterfaceHandler");
        go->AddComponent<DontDestroyOnLoad>();
        instance_ = go->AddComponent<ExternalInterfaceHandler>();
    }
    return instance_;
}

void ExternalInterfaceHandler::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

std::string ExternalInterfaceHandler::getStringForPopUps(eBUTTON_CALL_STATE buttonId) {
    switch (buttonId) {
    case eBUTTON_CALL_STATE::MoreGames: {
        // Seeded once and kept, so later calls continue one sequence; the range includes both
        // ends, giving "1" to "4".
        static std::mt19937 random{std::random_device{}()};
        return std::to_string(std::uniform_int_distribution<int>(1, 4)(random));
    }
    case eBUTTON_CALL_STATE::FBShare: return AboutProduct("Like Playing", " Please Share your happiness!!");
    case eBUTTON_CALL_STATE::Rate: return AboutProduct("Like Playing", " Please Rate Us!!");
    default: return "Buy";
    }
}

bool ExternalInterfaceHandler::getSocialButtonStatus(eBUTTON_CALL_STATE state) { return state == eBUTTON_CALL_STATE::SignIn; }

bool ExternalInterfaceHandler::getRateShareStatus(eBUTTON_CALL_STATE state, int levelNo) {
    return (state == eBUTTON_CALL_STATE::FBShare && levelNo == 5) || (state == eBUTTON_CALL_STATE::Rate && levelNo == 2);
}

void ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE state, Callback callback) {
    state_ = state;
    // A callback still waiting from an earlier call is replaced and will not be called.
    callback_ = std::move(callback);
    Log("External Call State::" + std::to_string(static_cast<int>(state)));
    if (state == eBUTTON_CALL_STATE::SignIn) Log("SIGN IN :: SUCCESS");
}

void ExternalInterfaceHandler::OnAdsRelatedCalls(eADS_STATE state, int levelNo, Callback callback) {
    // state_ stays as it was, so OnReturn with None reports the last button state, not the ad
    // state.
    callback_ = std::move(callback);
    Log("Ads State::" + std::to_string(static_cast<int>(state)));
    if (state == eADS_STATE::LevelComplete) Log("************* LEVEL COMPLETE Ads Success:" + std::to_string(levelNo));
}

void ExternalInterfaceHandler::OnPGSRelatedCalls(eBUTTON_CALL_STATE state, int value) {
    state_ = state;
    Log("PGS State::" + std::to_string(static_cast<int>(state)) + " value=" + std::to_string(value));
}

void ExternalInterfaceHandler::OnVideoAdsViewSuccess(eVIDEO_ADS_STATE state) {
    Log("Video Ads State::" + std::to_string(static_cast<int>(state)));
    if (state == eVIDEO_ADS_STATE::ResumeGame) OnReturn(eBUTTON_CALL_STATE::None, true);
}

void ExternalInterfaceHandler::OnReturn(eBUTTON_CALL_STATE state, bool status) {
    // None stands for the remembered state: after a call with Rate, OnReturn(None, true) answers
    // Rate and true, while OnReturn(FBShare, true) answers FBShare.
    const eBUTTON_CALL_STATE answered = state == eBUTTON_CALL_STATE::None ? state_ : state;
    // The slot is emptied before the call, so the callback can register a new one without losing
    // it, and a second OnReturn does nothing.
    if (Callback callback = std::exchange(callback_, nullptr)) callback(answered, status);
}

void ExternalInterfaceHandler::ShowToastMsg(const std::string& text) {
    Log("SHOW TOAST SUCCESS :: " + text);
    engine::Application::ShowToast(text);
}

void UpdateMoregamesCount::OnEnable() {
    // A text set beforehand wins; otherwise it is looked up on this object, and with neither the
    // badge is left alone.
    if (!countText) countText = gameObject()->GetComponent<engine::Text>();
    if (countText) countText->text = ExternalInterfaceHandler::Instance()->getStringForPopUps(eBUTTON_CALL_STATE::MoreGames);
}
