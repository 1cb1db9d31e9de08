// The remote configuration: at start, the common document (ad settings of all the maker's games)
// and the category document (menu ad, more-games and exit links, push ids) are fetched side by
// side from the configuration server and written into the ad manager and, through
// RemoteConfigTargets, into the components that own the rest. Nothing is stored: a run without
// the server runs on the built-in values.
//
// Transfers run on worker threads (engine/platform/http_request.h); the routines here wait for
// them frame by frame and apply the results on the main thread. The more-games pictures are
// fetched one after another in list order, a picture whose address an earlier entry already
// brought is reused. Without a menu ad to wait for (offline, a failed fetch, none configured),
// the menu opens at once instead of after the start's wait.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/platform/http_request.h"
#include "engine/render/picture_decode.h"

class AdManager;

// What the documents hand to components beyond the ad manager; a null entry is skipped.
struct RemoteConfigTargets {
    // OneSignalAppID, GoogleProjectID of the notification controller.
    std::function<void(const std::string& appId, const std::string& projectId)> SetPushIds;
    std::function<void()> initOneSignalLocally;       // the notification controller
    std::function<void(const std::string& exitLink)> LoadDummyUrls;  // the web view
    std::function<bool()> IsCreatedMGList;            // the more-games strip
    std::function<void(int count)> CreateMGList;
    std::function<void()> SetMenuAdTexture;           // the menu ad page
};

class XMLReader : public engine::Component {
public:
    static inline XMLReader* instance = nullptr;

    // [SECTION] fields, in their order
    pugi::xml_node MainNode;        // "GameData" of the common document
    pugi::xml_node MainMenuAdNode;  // "games" of the category document
    pugi::xml_node MoreGamesNode;   // the common document's "moregames"
    int NextMGIndex = 0;

    RemoteConfigTargets targets;
    // From the settings (ApplySettings); tests may change them before Start.
    engine::HttpLimits documentLimits, pictureLimits;
    engine::PictureLimits pictureCaps;
    std::string packageId;

    // Limits, timeouts and the application's id from the service settings.
    void ApplySettings();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine LoadAllCommonXML();
    engine::Routine LoadMenuAdXML();
    void ReadAllCommonXmlData();
    void ReadMenuAdXmlData();
    engine::Routine DownloadImg(std::string url, int Index);
    int IsFoundMGLink(int Index) const;
    engine::Routine LoadMenuAd();

    // Both documents are done with (applied, failed or skipped) and no picture is on its way.
    bool settled() const { return commonDone_ && categoryDone_ && !fetchingPictures_ && !fetchingMenuAd_; }

    const engine::MethodTable& methods() const override;

private:
    // The reachability test of the server's host, started once and shared by both routines.
    engine::Routine WaitOnline(bool& online);
    engine::Routine Fetch(const std::string& url, const engine::HttpLimits& limits, engine::HttpResult& out);
    enum class DocumentOutcome { NotFetched, Unreadable, Parsed };
    // The steps both documents share: the online test, the fetch and the parse into `doc`.
    engine::Routine FetchDocument(const char* startLine, bool common, pugi::xml_document& doc, DocumentOutcome& outcome);
    // The start no longer needs to wait for a menu ad picture: none will come.
    void NoMenuAd(const std::string& why);
    void OpenMenuFromXml();

    pugi::xml_document common_, category_;
    std::shared_ptr<engine::HttpRequest> probe_;
    bool commonDone_ = false, categoryDone_ = false, fetchingPictures_ = false, fetchingMenuAd_ = false;
    bool categoryUnreadable_ = false;  // its parse failed (the push service was initialised then)
};
