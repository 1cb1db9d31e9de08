// The push service's client on a desktop: the messages this device sends itself wait in the
// preferences store ("PushQueue": send time, text and data of each) until they fall due. One that
// falls due while the game runs is shown as an in-game toast (and on the desktop's notification
// service when there is one) and reported received, then opened; one that fell due while the game
// was closed is reported opened when the client next starts, as if tapped in the tray. A message
// leaves the queue in the same store transaction as what its opening pays, so a reward is paid
// once and only once.
//
// The clock is the machine's, moved by the "reminders.clockOffsetHours" setting (--set, tests).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct PushNotification {
    std::string body;
    nlohmann::json additionalData;  // null when the message carries none
    std::string displayType = "Notification";
};

class LocalPushScheduler {
public:
    using Clock = std::chrono::system_clock;
    using Handler = std::function<void(const PushNotification&)>;
    using Result = std::function<void(const nlohmann::json& response)>;
    struct Pending {
        Clock::time_point due;
        std::string text;
        nlohmann::json data;
    };

    static LocalPushScheduler& Get();
    static Clock::time_point Now();

    // [SECTION] the client's operations
    void StartInit(const std::string& appId, Handler received, Handler opened);
    void EndInit();  // delivers what fell due while the game was closed
    bool started() const { return !appId_.empty(); }
    bool subscribed() const { return started(); }
    std::string userId() const;  // this device's player id, made once and kept
    // Calls back with the player id and the push token (empty before the client has started).
    void IdsAvailable(const std::function<void(const std::string& playerId, const std::string& pushToken)>& callback) const;
    // Takes a request of the service's format ("contents"/"en", "include_player_ids",
    // "send_after" in the universal full date-time pattern, optional "data").
    void PostNotification(const nlohmann::json& request, const Result& success, const Result& failure);
    void ClearOneSignalNotifications();
    // Delivers what has fallen due; the controller calls it while the game runs.
    void Poll();

    std::vector<Pending> pending() const;
    void Reset();  // forgets the start (tests; the stored queue stays)

private:
    void Deliver(bool running);
    std::string appId_;
    Handler received_, opened_;
};

// The universal full date-time pattern ("Friday, 25 December 2026 08:47:46"), UTC.
std::string UniversalFullTime(LocalPushScheduler::Clock::time_point t);
std::optional<LocalPushScheduler::Clock::time_point> ParseUniversalFullTime(const std::string& text);

// Shows a message on the desktop's notification service when the session has one (libnotify,
// loaded when present); false when it was not shown.
bool ShowDesktopNotification(const std::string& title, const std::string& body);
