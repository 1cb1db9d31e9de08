/*
 * Starts the push client and keeps a series of reminders queued on it, picking the series up after
 * a restart from the last due time saved under keyy. initOneSignalLocally chooses the application
 * id, initOneSignalWithDisID starts the client, GetTimeNSetNotification works out how many
 * reminders to add, and SetNotification posts one and calls itself for the next. The static
 * lasttime and currentTime carry the due times between those calls. The texts have to be filled
 * first, since an empty list schedules nothing. Update polls the client, and opening a reminder
 * pays its coins.
 */
#include "services/notification_controller.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "services/ad_manager.h"
#include "services/callbacks_controller.h"
#include "services/local_push_scheduler.h"
#include "services/service_settings.h"

namespace {

using engine::Debug::Log;
using engine::Debug::LogError;
using engine::Debug::Trace;
using Hours = std::chrono::duration<double, std::ratio<3600>>;
constexpr float kPollSeconds = 1.0f;

LocalPushScheduler& Client() { return LocalPushScheduler::Get(); }

NotificationController::TimePoint Plus(NotificationController::TimePoint t, double hours) {
    return t + std::chrono::duration_cast<NotificationController::TimePoint::duration>(Hours(hours));
}

std::string Text(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.4f", v);
    return s;
}

// The built-in push application id of the ad manager's category; Tapping and Other share Action's.
std::string BuiltInAppId() {
    const AdManager* ads = AdManager::instance;
    if (!ads) return "";
    using C = AdManager::GameCategory;
    const char* name = "";
    switch (ads->Game_Category) {
    case C::Driving: name = "Driving"; break;
    case C::Simulation: name = "Simulation"; break;
    case C::Racing: name = "Racing"; break;
    case C::Casual: name = "Casual"; break;
    case C::Match3: name = "Match3"; break;
    case C::Action:
    case C::Tapping:
    case C::Other: name = "Action"; break;
    }
    for (const auto& [category, id] : ServiceSettings::Get().pushAppIds)
        if (category == name) return id;
    return "";
}

void LogData(const std::string& tag, const PushNotification& n) {
    if (n.additionalData.is_null()) Log("[" + tag + "] Additional Data == null");
    else Log("[" + tag + "] message " + n.body + ", additionalData: " + n.additionalData.dump());
}

}  // namespace

void NotificationController::ApplySettings() {
    const ServiceSettings& s = ServiceSettings::Get();
    LocalNotifications = s.notificationTexts;
    RewardTypeList.clear();
    RewardCoins = s.notificationCoins;
    // One kind per coin amount keeps both lists the same length; a zero or negative amount makes a
    // reminder without a reward.
    for (int coins : s.notificationCoins) RewardTypeList.push_back(coins > 0 ? RewardType::Coins : RewardType::None);
    duration = s.duration;
    TotalNotivationsCount = s.TotalNotivationsCount;
}

void NotificationController::Awake() { instance = this; }

void NotificationController::Start() {
    Trace(engine::LogLevel::Error, "-------------- DateNow=" + UniversalFullTime(LocalPushScheduler::Now()));
}

void NotificationController::Update() {
    pollClock_ += engine::Time::unscaledDeltaTime;
    if (pollClock_ < kPollSeconds) return;
    pollClock_ = 0.0f;
    Client().Poll();
}

void NotificationController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// An id set from outside wins over the built-in one. With neither, the client is not started and
// no reminder is scheduled.
void NotificationController::initOneSignalLocally() {
    Log("---------- initOneSignalLocally OneSignalAppID=" + OneSignalAppID);
    if (!OneSignalAppID.empty()) {
        Log("----- init onesignal with external values");
        initOneSignalWithDisID(OneSignalAppID);
        return;
    }
    const std::string builtIn = BuiltInAppId();
    if (!builtIn.empty()) initOneSignalWithDisID(builtIn);
}

void NotificationController::initOneSignalWithDisID(const std::string& appID) {
    Log("-------- initOneSignalWithDisID");
    // The handlers go in before EndInit because it delivers the messages that fell due while the
    // game was closed. Scheduling comes last: SetNotification needs the push token, which is empty
    // until the client has started.
    Client().StartInit(appID, &HandleNotificationReceived, &HandleNotificationOpened);
    Client().EndInit();
    Log(std::string("pushState.subscriptionStatus.subscribed : ") + (Client().subscribed() ? "True" : "False"));
    Log("pushState.subscriptionStatus.userId : " + Client().userId());
    GetTimeNSetNotification();
}

// The stored time is when the last reminder of the series falls due. More than one interval left
// extends the series, a time already reached starts a full new one, and anything between leaves
// the queue and the stored time alone.
void NotificationController::GetTimeNSetNotification() {
    if (!engine::PlayerPrefs::HasKey("firstTime")) {
        Log("--------------- GetTimeNSetNotifications for firstTime");
        engine::PlayerPrefs::SetString("firstTime", "false");
        NoOfNotificationsToSet = TotalNotivationsCount;
        lasttime = currentTime = LocalPushScheduler::Now();
        SetNotification(NoOfNotificationsToSet);
        // SetNotification returns without saving when there is no token or no text. Saving here
        // too gives the next start a readable time, by then past, so it tries a full series again.
        engine::PlayerPrefs::SetString(keyy, UniversalFullTime(lasttime));
        return;
    }
    currentTime = LocalPushScheduler::Now();
    const std::optional<TimePoint> stored = ParseUniversalFullTime(engine::PlayerPrefs::GetString(keyy, ""));
    if (!stored) LogError("---- " + keyy + " is not a date-time; a new series starts");
    lasttime = stored.value_or(currentTime);
    const double H = Hours(lasttime - currentTime).count();
    Log("hours=" + std::to_string(static_cast<long long>(H)));
    Trace(engine::LogLevel::Error, "--------GetNSetNotifications diff=" + Text(H * 3600.0) + "s::hours=" + Text(H));
    if (H / duration > 1.0) {
        const long long r = std::llrint(H);  // halves to the even neighbour
        // Hours from the rounded remainder up to the next whole interval: 50 left at a duration of
        // 24 gives 24 - 2 = 22.
        const long long extra = r % duration == 0 ? 0 : duration - r % duration;
        Trace(engine::LogLevel::Error, "extraTime=" + std::to_string(extra));
        // Whole intervals of the series not yet covered. With 5 reminders of 24 hours and 50 hours
        // left, (120 - 50) / 24 gives 2 more.
        long long n = (static_cast<long long>(TotalNotivationsCount) * duration - static_cast<long long>(H)) / duration;
        n = std::clamp<long long>(n, 0, TotalNotivationsCount);
        Trace(engine::LogLevel::Error, "Notification setCount 22222=" + std::to_string(n));
        // Puts lasttime back at the end of the reminders already queued, to the rounded hour. In
        // the same example 24 * (5 - 2) - 22 is 50 hours from now, so the new ones fall due at 74
        // and 98.
        lasttime = Plus(currentTime, static_cast<double>(duration) * static_cast<double>(TotalNotivationsCount - n) - static_cast<double>(extra));
        SetNotification(static_cast<int>(n));
    } else if (H <= 0.0) {
        NoOfNotificationsToSet = TotalNotivationsCount;
        lasttime = currentTime = LocalPushScheduler::Now();
        SetNotification(NoOfNotificationsToSet);
    }
}

nlohmann::json NotificationController::Request(TimePoint sendAfter, const std::string& playerId) const {
    const size_t i = static_cast<size_t>(NotificationIndex);
    nlohmann::json request = {{"contents", {{"en", LocalNotifications[i]}}},
                              {"include_player_ids", nlohmann::json::array({playerId})},
                              {"send_after", UniversalFullTime(sendAfter)}};
    // The coin lists may be shorter than the texts, so both are checked before they are indexed; a
    // text beyond them goes out without data.
    if (i < RewardTypeList.size() && RewardTypeList[i] == RewardType::Coins && i < RewardCoins.size())
        request["data"] = {{"coins", std::to_string(RewardCoins[i])}};
    return request;
}

void NotificationController::SetNotification(int NotificationsCount) {
    std::string playerId, pushToken;
    // The client has to call back before IdsAvailable returns, since the token is tested straight
    // after and the lambda captures locals by reference.
    Client().IdsAvailable([&](const std::string& id, const std::string& token) {
        playerId = id;
        pushToken = token;
    });
    if (pushToken.empty()) {
        Log("Error Device not recognised");
        return;
    }
    nextTime = Plus(lasttime, duration);
    // Hours are counted from currentTime, which stays fixed through the recursion while lasttime
    // moves on. A new series at 48 hours thus posts at 48, 96 and 144.
    const double h = Hours(nextTime - currentTime).count();
    Trace(engine::LogLevel::Error, "SetNotification nextTime=" + Text(h) + ":::tm=" + Text(h));
    NotificationIndex = engine::PlayerPrefs::GetInt("LastUsedNotificationID", 0);
    // A stored index past a shortened list starts the texts again.
    if (NotificationIndex < 0 || NotificationIndex >= static_cast<int>(LocalNotifications.size())) NotificationIndex = 0;
    if (LocalNotifications.empty()) {
        LogError("---- no reminder texts; nothing is scheduled");
        return;
    }
    bool posted = false;
    Client().PostNotification(
        Request(Plus(LocalPushScheduler::Now(), h), playerId), [&](const nlohmann::json&) { posted = true; },
        [&](const nlohmann::json& response) { Log("Notification Falied to post " + response.dump()); });
    // A failed post ends the series here. lasttime still holds the last reminder that was
    // accepted, so saving it lets the next start continue from there.
    if (!posted) {
        engine::PlayerPrefs::SetString(keyy, UniversalFullTime(lasttime));
        return;
    }
    GoToNextNotification();
    lasttime = nextTime;
    NotificationsCount -= 1;
    Log("Notification Posted Successful NotificationCount=" + std::to_string(NotificationsCount));
    if (NotificationsCount > 0) SetNotification(NotificationsCount);
    else engine::PlayerPrefs::SetString(keyy, UniversalFullTime(lasttime));
}

// The key holds the index of the next text to use, already wrapped: with three texts, 2 goes to 0.
void NotificationController::GoToNextNotification() {
    NotificationIndex += 1;
    if (NotificationIndex >= static_cast<int>(LocalNotifications.size())) NotificationIndex = 0;
    engine::PlayerPrefs::SetInt("LastUsedNotificationID", NotificationIndex);
}

void NotificationController::HandleNotificationReceived(const PushNotification& notification) {
    Log("GameControllerExample:HandleNotificationReceived: " + notification.body);
    Log("displayType: " + notification.displayType);
    LogData("HandleNotificationReceived", notification);
}

void NotificationController::HandleNotificationOpened(const PushNotification& notification) {
    Log("GameControllerExample:HandleNotificationOpened: " + notification.body);
    LogData("HandleNotificationOpened", notification);
    const nlohmann::json& data = notification.additionalData;
    if (data.is_object() && data.contains("coins")) {
        const std::string value = data["coins"].is_string() ? data["coins"].get<std::string>() : data["coins"].dump();
        Log("coinsValue=" + value);
        int coins = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), coins);
        // The whole value has to be one int: "25" is accepted, while "25x" leaves end before the
        // last character and pays nothing, as does a number too large for int.
        if (error == std::errc() && end == value.data() + value.size()) {
            if (CallbacksController* callbacks = CallbacksController::instance)
                callbacks->AddCoins(coins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
            Log("coins=" + std::to_string(coins));
        } else {
            LogError("---- reminder coins '" + value + "' are not a whole number; nothing is paid");
        }
    }
    Client().ClearOneSignalNotifications();
}

// Posts one reminder TimeValue seconds from now, outside the series: lasttime and the stored time
// stay as they are, but an accepted post moves the shared text index on.
void NotificationController::sendTestNotification(int TimeValue) {
    Log("sendTestNotification");
    std::string playerId, pushToken;
    Client().IdsAvailable([&](const std::string& id, const std::string& token) {
        playerId = id;
        pushToken = token;
    });
    if (pushToken.empty() || LocalNotifications.empty()) return;
    NotificationIndex = std::clamp(NotificationIndex, 0, static_cast<int>(LocalNotifications.size()) - 1);
    Client().PostNotification(
        Request(LocalPushScheduler::Now() + std::chrono::seconds(TimeValue), playerId),
        [this](const nlohmann::json&) {
            Log("GameControllerExample Notification Posted Successful");
            GoToNextNotification();
        },
        [](const nlohmann::json&) { Log("Notification Falied to post"); });
}
