/*
 * Keeps reminders as a JSON list in the preferences and delivers them once due. PostNotification
 * checks a request and appends it; EndInit and Poll hand due entries to the handlers through
 * Deliver. The queue is read from the preferences for each operation and not held in memory
 * between them, so a reminder that falls due between runs waits for the next EndInit.
 */
#include "services/local_push_scheduler.h"

#include <ctime>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/prefs/player_prefs.h"
#include "services/service_settings.h"

namespace {

constexpr const char* kQueueKey = "PushQueue";
constexpr const char* kPlayerIdKey = "PushPlayerId";
// Shared by the formatter and the parser, which must agree. The weekday and month names follow the
// C locale settings in force, so a text has to be read under the same ones it was written with.
constexpr const char* kPattern = "%A, %d %B %Y %H:%M:%S";

int64_t Seconds(LocalPushScheduler::Clock::time_point t) { return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count(); }

nlohmann::json StoredQueue() {
    // With exceptions off, unreadable text parses to a discarded value, which is not an array and
    // so takes the same path as a wrong type.
    nlohmann::json queue = nlohmann::json::parse(engine::PlayerPrefs::GetString(kQueueKey, "[]"), nullptr, false);
    if (queue.is_array()) return queue;
    engine::Debug::LogError(std::string("---- ") + kQueueKey + " is not a list of messages; the scheduled reminders are dropped");
    return nlohmann::json::array();
}

std::string NewPlayerId() {
    std::random_device device;
    std::mt19937_64 random(device());
    char id[40];
    const uint64_t a = random(), b = random();
    // Lays the bits out as a version 4 UUID. The mask and 0x8000 keep the fourth group between
    // 8000 and bfff: bits ffff become 3fff, then bfff. The 36 characters and the terminator fit in
    // 40.
    std::snprintf(id, sizeof id, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32), static_cast<unsigned>(a >> 16) & 0xffff,
                  static_cast<unsigned>(a) & 0xfff, (static_cast<unsigned>(b >> 48) & 0x3fff) | 0x8000,
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return id;
}

}  // namespace

std::string UniversalFullTime(LocalPushScheduler::Clock::time_point t) {
    const std::time_t seconds = LocalPushScheduler::Clock::to_time_t(t);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, kPattern, &parts);
    return text;
}

std::optional<LocalPushScheduler::Clock::time_point> ParseUniversalFullTime(const std::string& text) {
    std::tm parts{};
    const char* end = strptime(text.c_str(), kPattern, &parts);
    // The pattern must use up the whole text; anything left after the seconds is refused.
    if (!end || *end != '\0') return std::nullopt;
    // timegm reads the fields as UTC, the reverse of gmtime_r above; mktime would shift them by
    // the local zone.
    return LocalPushScheduler::Clock::from_time_t(timegm(&parts));
}

LocalPushScheduler& LocalPushScheduler::Get() {
    static LocalPushScheduler scheduler;
    return scheduler;
}

LocalPushScheduler::Clock::time_point LocalPushScheduler::Now() {
    const double hours = ServiceSettings::Get().clockOffsetHours;
    // The offset may be a fraction of an hour: 1.5 moves the clock by 5400 seconds.
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<3600>>(hours));
}

void LocalPushScheduler::StartInit(const std::string& appId, Handler received, Handler opened) {
    appId_ = appId;
    received_ = std::move(received);
    opened_ = std::move(opened);
}

void LocalPushScheduler::EndInit() {
    // Delivery waits until here so that the handlers from StartInit are in place.
    if (started()) Deliver(false);
}

std::string LocalPushScheduler::userId() const {
    std::string id = engine::PlayerPrefs::GetString(kPlayerIdKey, "");
    if (id.empty()) {
        id = NewPlayerId();
        // Stored at first use, so later runs get the same id; PostNotification compares its target
        // with it.
        engine::PlayerPrefs::SetString(kPlayerIdKey, id);
    }
    return id;
}

void LocalPushScheduler::IdsAvailable(const std::function<void(const std::string&, const std::string&)>& callback) const {
    const std::string id = userId();
    callback(id, started() ? "desktop:" + appId_ + ":" + id : "");
}

void LocalPushScheduler::PostNotification(const nlohmann::json& request, const Result& success, const Result& failure) {
    // Each refusal leaves through here, before the queue is read or written.
    auto fail = [&](const std::string& why) {
        if (failure) failure({{"errors", {why}}});
    };
    if (!started()) return fail("the client has not started");
    if (!request.is_object()) return fail("the request is not a dictionary");
    const nlohmann::json* text = request.contains("contents") && request["contents"].is_object() && request["contents"].contains("en")
                                     ? &request["contents"]["en"] : nullptr;
    if (!text || !text->is_string() || text->get<std::string>().empty()) return fail("no text in contents.en");
    const nlohmann::json& players = request.value("include_player_ids", nlohmann::json::array());
    // The list must hold exactly this device's id; an empty list or a second id is refused.
    if (players != nlohmann::json::array({userId()})) return fail("include_player_ids does not name this device");
    const std::optional<Clock::time_point> due = ParseUniversalFullTime(request.value("send_after", ""));
    if (!due) return fail("send_after is not a date-time");
    // Saved as whole seconds, the integer form that Deliver and pending check for.
    nlohmann::json entry = {{"due", Seconds(*due)}, {"text", *text}};
    if (request.contains("data")) entry["data"] = request["data"];
    nlohmann::json queue = StoredQueue();
    queue.push_back(entry);
    engine::PlayerPrefs::SetString(kQueueKey, queue.dump());
    // The number after the colon is the queue's length after the append, so a third waiting
    // reminder gets ":3".
    if (success) success({{"id", userId() + ":" + std::to_string(queue.size())}, {"recipients", 1}});
}

void LocalPushScheduler::ClearOneSignalNotifications() {}  // a desktop keeps no tray of the game's own

void LocalPushScheduler::Poll() {
    if (started()) Deliver(true);
}

void LocalPushScheduler::Deliver(bool running) {
    const int64_t now = Seconds(Now());
    nlohmann::json queue = StoredQueue();
    for (size_t i = 0; i < queue.size();) {
        const nlohmann::json& entry = queue[i];
        // A missing key reads as null and fails the type test, so incomplete entries are dropped
        // here as well.
        if (!entry.is_object() || !entry.value("due", nlohmann::json()).is_number_integer() || !entry.value("text", nlohmann::json()).is_string()) {
            engine::Debug::LogError("---- a stored reminder that is not one is dropped: " + entry.dump());
            queue.erase(i);
            engine::PlayerPrefs::SetString(kQueueKey, queue.dump());
            continue;
        }
        if (entry["due"].get<int64_t>() > now) {
            // Only an entry that is kept moves the index; after an erase the next one slides into
            // place i.
            ++i;
            continue;
        }
        // Copied out before the erase, since entry refers into the queue.
        PushNotification message{entry["text"].get<std::string>(), entry.value("data", nlohmann::json()), "Notification"};
        queue.erase(i);
        // Lives to the end of this pass, so the queue write and the handlers' own writes fall
        // within its scope.
        engine::PlayerPrefs::Transaction delivery;
        engine::PlayerPrefs::SetString(kQueueKey, queue.dump());
        // While the game runs, the reminder is shown and goes to received_ before opened_; at
        // start-up it goes straight to opened_.
        if (running) {
            engine::Application::ShowToast(message.body, engine::ToastLength::Long);
            if (ServiceSettings::Get().desktopNotifications) ShowDesktopNotification("Primeval Hunt", message.body);
            if (received_) received_(message);
        }
        if (opened_) opened_(message);
    }
}

std::vector<LocalPushScheduler::Pending> LocalPushScheduler::pending() const {
    std::vector<Pending> out;
    for (const nlohmann::json& entry : StoredQueue()) {
        // Entries without a usable due time are passed over but stay stored; Deliver is what
        // removes them.
        if (entry.is_object() && entry.value("due", nlohmann::json()).is_number_integer())
            out.push_back({Clock::from_time_t(entry["due"].get<int64_t>()), entry.value("text", ""), entry.value("data", nlohmann::json())});
    }
    return out;
}

void LocalPushScheduler::Reset() {
    // Clears only what StartInit set; the queue and the player id stay in the preferences.
    appId_.clear();
    received_ = nullptr;
    opened_ = nullptr;
}
