// The deployment settings of the services layer, read from data/services.json: the ad networks'
// ids, the desktop test networks' behaviour, the ad manager's scene values and the maker's links.
//
// `--set testAds.Admob.fill=false` (any dotted path of the file) overrides one value for the
// run; tests do the same through Override. A value is read as JSON when it parses (true, 2.5,
// [3, 4]) and as a string otherwise. A broken file or a value of the wrong type is an error line
// naming the file and the field, and the built-in value stands.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How one desktop test network behaves.
struct TestAdSettings {
    bool fill = true;          // a load ends with an ad ready; false: with "no fill"
    float loadLatency = 0.5f;  // seconds from a load (or start) to its outcome, real time
    bool loadFailure = false;  // loads fail with a network error
    bool showFailure = false;  // a show fails at once, nothing is drawn
    bool earlyClose = false;   // the viewer closes a video before its reward (a skip)
};

struct ServiceSettings {
    // ad network ids and keys
    std::string AdmobAdUnitID, AdmobRewardID, UnityGameID, IronSourceID, UnityPlacementId = "rewardedVideo";
    // the test ads
    float videoSeconds = 5.0f;  // length of a test video
    float closeDelay = 2.0f;    // an interstitial's close button appears after this
    bool autoClose = false;     // the test ad closes itself when it could be closed (headless runs)
    TestAdSettings admob, ironSource, unity;
    // the ad manager's values set with its scene object
    std::string Game_Category = "Action";
    std::string configServer, ShareUrl, packageId;
    int WelcomeGiftReward = 1000, RewardToWatchAnotherVideo = 250, RateCoins = 500, ShareCoins = 500;
    std::string RateDesc, ShareDesc;
    float LcAdDelay = 1.5f, LfAdDelay = 1.0f, PreLfAdDelay = 0.5f, LsAdDelay = 0.5f;
    std::vector<int> RatingPopInLevels, SharingPopInLevels;
    // the maker's social pages
    std::string youtube, twitter, facebook, instagram;
    // reminders: the push-service application ids by game category (one shared by Action,
    // Tapping and Other), the series, and the local scheduler's clock offset (tests move it)
    std::vector<std::pair<std::string, std::string>> pushAppIds;
    int duration = 48, TotalNotivationsCount = 3;
    std::vector<std::string> notificationTexts;
    std::vector<int> notificationCoins;  // same index; 0: no reward
    double clockOffsetHours = 0.0;
    bool desktopNotifications = true;
    // the local game service
    std::string leaderboardId;
    std::vector<std::string> achievementIds;
    std::vector<int> UnlockAchievementsInLvls;
    std::string playerName;  // empty: the login name
    // hosts the bridge may open links to (a subdomain of one counts)
    std::vector<std::string> linkHosts;
    // the social buttons' rewards: Facebook, YouTube, Twitter, Instagram
    std::vector<int> socialCoins{100, 100, 100, 100};

    // The settings with every override applied; read again after an override.
    static const ServiceSettings& Get();
    // True when `key` names a value of the file (its first part is one of the file's sections).
    static bool IsSettingKey(std::string_view key);
    static void Override(const std::string& key, const std::string& value);
    static void ClearOverrides();
};
