/*
 * Turns the settings file, with overrides laid on top, into one cached settings object. Get loads
 * on first use: the file is parsed, the overrides are written into the parsed document in the
 * order they were given, and the section readers then check and copy the values. Overrides thus
 * pass the same range and type checks as the file itself. Changing the overrides drops the cache,
 * so the next Get reads the file again.
 */
#include "services/service_settings.h"

#include <memory>
#include <optional>
#include <utility>

#include "assets/data_path.h"
#include "assets/json_fields.h"
#include "engine/core/log.h"

namespace {

constexpr const char* kFile = "services.json";
// IsSettingKey accepts only these first parts, so a new section read in Read must be listed here
// too.
const std::vector<std::string> kSections = {"adNetworks", "testAds", "adManager", "social", "reminders", "gameService", "bridge"};

// Held inside a function so that the list exists at its first use, whatever the order of static
// initialization.
std::vector<std::pair<std::string, std::string>>& Overrides() {
    static std::vector<std::pair<std::string, std::string>> list;
    return list;
}

std::optional<ServiceSettings>& Cache() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

// Puts `value` at the dotted `key` of `doc`; the path must exist in the file.
bool Apply(nlohmann::json& doc, const std::string& key, const std::string& value) {
    // Walks one dotted part per turn. For "testAds.Admob.fill" the node moves from the root to
    // testAds, then Admob, then fill, where no further dot is found and the loop ends.
    nlohmann::json* node = &doc;
    size_t start = 0;
    while (true) {
        const size_t dot = key.find('.', start);
        const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Tested before the access below, because operator[] would insert a missing key. List
        // entries cannot be addressed, since a list is not an object.
        if (!node->is_object() || !node->contains(part)) return false;
        node = &(*node)[part];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Parsing with exceptions off gives a discarded value for text that is not JSON, which is then
    // stored as a string. Digits alone become a number, so a text setting made of digits has to be
    // passed with JSON quotes.
    nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
    *node = parsed.is_discarded() ? nlohmann::json(value) : parsed;
    return true;
}

void ReadTestAd(content::JsonFields in, TestAdSettings& out) {
    out.fill = in.Bool("fill");
    out.loadLatency = in.Float("loadLatency", 0.0f, 60.0f);
    out.loadFailure = in.Bool("loadFailure");
    out.showFailure = in.Bool("showFailure");
    out.earlyClose = in.Bool("earlyClose");
}

// A count of 0 accepts any length. A bad entry is reported with its index, such as "texts[2]", and
// left out of the result.
std::vector<std::string> Strings(content::JsonFields& in, const std::string& key, size_t count = 0) {
    std::vector<std::string> out;
    const size_t n = in.ArraySize(key);
    if (count && n != count) in.Error(key, "needs " + std::to_string(count) + " entries");
    for (size_t i = 0; i < n; ++i) {
        const nlohmann::json& v = in.node()[key][i];
        if (v.is_string() && !v.get<std::string>().empty()) out.push_back(v.get<std::string>());
        else in.Error(key + "[" + std::to_string(i) + "]", "needs a text");
    }
    return out;
}

void ReadReminders(content::JsonFields in, ServiceSettings& s) {
    content::JsonFields ids = in.Child("pushAppIds");
    for (const char* category : {"Driving", "Simulation", "Racing", "Casual", "Match3", "Action"}) s.pushAppIds.emplace_back(category, ids.String(category));
    s.duration = in.Int("duration", 1, 24 * 365);
    s.TotalNotivationsCount = in.Int("TotalNotivationsCount", 1, 100);
    s.notificationTexts = Strings(in, "texts");
    s.notificationCoins = in.IntArray("coins", 0, 1'000'000);
    // Coins and texts are paired by index, so their lengths must agree.
    if (s.notificationCoins.size() != s.notificationTexts.size()) in.Error("coins", "needs one entry per text");
    s.clockOffsetHours = in.Float("clockOffsetHours", -1e6f, 1e6f);
    s.desktopNotifications = in.Bool("desktopNotifications");
}

void ReadGameService(content::JsonFields in, ServiceSettings& s) {
    s.leaderboardId = in.String("leaderboardId");
    s.achievementIds = Strings(in, "achievementIds", 10);
    s.UnlockAchievementsInLvls = in.IntArray("UnlockAchievementsInLvls", 1, 20);
    s.playerName = in.String("playerName", true);
}

void ReadBridge(content::JsonFields in, ServiceSettings& s) {
    s.linkHosts = Strings(in, "linkHosts");
    s.socialCoins = in.IntArray("socialCoins", 0, 1'000'000);
    if (s.socialCoins.size() != 4) in.Error("socialCoins", "needs 4 entries");
}

// All fields are read before the errors are looked at, so one run can report several mistakes.
ServiceSettings Read(const nlohmann::json& doc, const std::string& file) {
    ServiceSettings s;
    content::JsonFields root(doc, file);
    content::JsonFields ids = root.Child("adNetworks");
    s.AdmobAdUnitID = ids.String("AdmobAdUnitID");
    s.AdmobRewardID = ids.String("AdmobRewardID");
    s.UnityGameID = ids.String("UnityGameID");
    s.IronSourceID = ids.String("IronSourceID");
    s.UnityPlacementId = ids.String("UnityPlacementId");
    content::JsonFields test = root.Child("testAds");
    s.videoSeconds = test.Float("videoSeconds", 0.5f, 120.0f);
    s.closeDelay = test.Float("closeDelay", 0.0f, 60.0f);
    s.autoClose = test.Bool("autoClose");
    ReadTestAd(test.Child("Admob"), s.admob);
    ReadTestAd(test.Child("IronSource"), s.ironSource);
    ReadTestAd(test.Child("Unity"), s.unity);
    content::JsonFields ads = root.Child("adManager");
    s.Game_Category = ads.String("Game_Category");
    s.configServer = ads.String("configServer");
    s.ShareUrl = ads.String("ShareUrl");
    s.packageId = ads.String("packageId");
    s.WelcomeGiftReward = ads.Int("WelcomeGiftReward", 0, 1'000'000);
    s.RewardToWatchAnotherVideo = ads.Int("RewardToWatchAnotherVideo", 0, 1'000'000);
    s.RateCoins = ads.Int("RateCoins", 0, 1'000'000);
    s.ShareCoins = ads.Int("ShareCoins", 0, 1'000'000);
    s.RateDesc = ads.String("RateDesc", true);
    s.ShareDesc = ads.String("ShareDesc", true);
    s.LcAdDelay = ads.Float("LcAdDelay", 0.0f, 600.0f);
    s.LfAdDelay = ads.Float("LfAdDelay", 0.0f, 600.0f);
    s.PreLfAdDelay = ads.Float("PreLfAdDelay", 0.0f, 600.0f);
    s.LsAdDelay = ads.Float("LsAdDelay", 0.0f, 600.0f);
    s.RatingPopInLevels = ads.IntArray("RatingPopInLevels", 1, 20);
    s.SharingPopInLevels = ads.IntArray("SharingPopInLevels", 1, 20);
    content::JsonFields social = root.Child("social");
    s.youtube = social.String("youtube");
    s.twitter = social.String("twitter");
    s.facebook = social.String("facebook");
    s.instagram = social.String("instagram");
    ReadReminders(root.Child("reminders"), s);
    ReadGameService(root.Child("gameService"), s);
    ReadBridge(root.Child("bridge"), s);
    // The result is all or nothing: once an error is recorded, the values read so far are dropped,
    // overrides included, and the built-in settings are returned.
    if (!root.ok()) {
        for (const std::string& e : root.errors()) engine::Debug::LogError(e);
        engine::Debug::LogError(file + ": the built-in service settings are used");
        return ServiceSettings{};
    }
    return s;
}

ServiceSettings Load() {
    const std::string file = content::DataPath(kFile).string();
    std::string error;
    std::unique_ptr<nlohmann::json> doc = content::ReadJsonFile(file, error);
    if (!doc) {
        engine::Debug::LogError(error + "; the built-in service settings are used");
        return ServiceSettings{};
    }
    // Later overrides of the same key win. An unknown path is logged and skipped while the others
    // still apply.
    for (const auto& [key, value] : Overrides()) {
        if (!Apply(*doc, key, value)) engine::Debug::LogError(file + ": no setting '" + key + "' to set");
    }
    return Read(*doc, file);
}

}  // namespace

// Built-in settings returned after a failed load are cached as well, so the file is not tried
// again until the overrides change. Do not keep the reference across Override or ClearOverrides,
// which destroy the cached object.
const ServiceSettings& ServiceSettings::Get() {
    if (!Cache()) Cache() = Load();
    return *Cache();
}

bool ServiceSettings::IsSettingKey(std::string_view key) {
    const std::string_view section = key.substr(0, key.find('.'));
    // Without a dot the section is the whole key, and a bare section name is not a setting.
    if (section.size() == key.size()) return false;
    // Only the section is checked: "testAds.nothing" passes here and is reported when the settings
    // are loaded.
    for (const std::string& s : kSections) {
        if (s == section) return true;
    }
    return false;
}

void ServiceSettings::Override(const std::string& key, const std::string& value) {
    Overrides().emplace_back(key, value);
    Cache().reset();
}

void ServiceSettings::ClearOverrides() {
    Overrides().clear();
    Cache().reset();
}
