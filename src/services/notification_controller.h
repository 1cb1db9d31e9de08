// Reminder notifications: after the remote configuration, the push client starts and a short
// series of reminders is scheduled to this device, one every `duration` hours, each with the
// next text of the list and, for the kind Coins, a reward paid when it is opened. The series
// survives restarts ("firstTime", "NotificationTime", "LastUsedNotificationID"), so an early
// return does not add a second series on top of the first. The client is the local scheduler
// (local_push_scheduler.h).
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

struct PushNotification;

class NotificationController : public engine::Component {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    enum class RewardType { None = 0, Coins = 1 };

    std::vector<std::string> LocalNotifications;
    std::vector<RewardType> RewardTypeList;
    std::vector<int> RewardCoins;
    int duration = 48;
    std::string OneSignalAppID;
    std::string GoogleProjectID;
    static inline NotificationController* instance = nullptr;
    int NotificationIndex = 0;
    static inline std::string keyy = "NotificationTime";
    static inline TimePoint lasttime{};
    static inline TimePoint currentTime{};
    TimePoint nextTime{};
    int NoOfNotificationsToSet = 0;
    int TotalNotivationsCount = 1;

    // Takes the scene values (texts, kinds, coins, duration, series length) from the settings.
    void ApplySettings();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void initOneSignalLocally();
    void initOneSignalWithDisID(const std::string& appID);
    void GetTimeNSetNotification();
    void SetNotification(int NotificationsCount);
    void GoToNextNotification();
    static void HandleNotificationReceived(const PushNotification& notification);
    static void HandleNotificationOpened(const PushNotification& notification);
    void sendTestNotification(int TimeValue);

private:
    // The request for the text at NotificationIndex, due at `sendAfter`.
    nlohmann::json Request(TimePoint sendAfter, const std::string& playerId) const;
    float pollClock_ = 0.0f;
};
