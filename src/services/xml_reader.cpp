/*
 * Turns two fetched XML documents into ad manager values and calls on targets, then loads the
 * pictures they name. Each document has its own coroutine, and both pass through FetchDocument and
 * share one reachability probe. AdManager::instance is looked up again after a wait, because the
 * manager may have gone in the meantime. While a manager exists, the category side ends in
 * OpenMenuFromXml, either with a picture or through NoMenuAd. The limits have to be set before
 * Start, since the fetches use them.
 */
#include "services/xml_reader.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "services/ad_manager.h"
#include "services/remote_documents.h"
#include "services/reward_pages.h"
#include "services/service_settings.h"

namespace {
using engine::LogLevel;
using engine::Debug::Trace;

void Note(const std::string& line) { Trace(LogLevel::Info, line); }
void NoteError(const std::string& line) { Trace(LogLevel::Error, line); }

// An element absent from the document leaves the field at the value it already had.
template <class T>
void Assign(const std::optional<T>& value, T& field) {
    if (value) field = *value;
}

void ApplyCommon(const CommonDocument& d, AdManager& ads, const RemoteConfigTargets& targets) {
    Assign(d.RateInLvls, ads.RatingPopInLevels);
    Assign(d.ShareInLvls, ads.SharingPopInLevels);
    Assign(d.RateCoins, ads.RateCoins);
    Assign(d.ShareCoins, ads.ShareCoins);
    Assign(d.RotationType, ads.RotationAdsList);
    Assign(d.RotationRewardType, ads.RotationVideoAdsList);
    // Comes after the new rotation lists are stored, and is left out when the document brings no
    // reward rotation.
    if (d.RotationRewardType) ads.SetInitialAdIndex();
    Assign(d.RateDesc, ads.RateDesc);
    Assign(d.ShareDesc, ads.ShareDesc);
    Assign(d.lcaddelay, ads.LcAdDelay);
    Assign(d.lfaddelay, ads.LfAdDelay);
    Assign(d.prelfdelay, ads.PreLfAdDelay);
    // One element sets both delays.
    if (d.upldelay) ads.LsAdDelay = ads.UpgradeAdDelay = *d.upldelay;
    if (d.Addelay) {
        ads.AdDelay = *d.Addelay;
        // Back-dates the last ad by a full delay: with AdDelay 30 it becomes -30, so 30 seconds
        // already count as passed at time 0.
        ads.LastAdShownTime = -static_cast<float>(ads.AdDelay);
    }
    Assign(d.urlFB, ads.ShareUrl);
    // std::copy checks no bounds, so pages must not hold more entries than AdInPages has room for.
    if (d.pages) std::copy(d.pages->begin(), d.pages->end(), std::begin(ads.AdInPages));
    if (d.onesignal && targets.SetPushIds) targets.SetPushIds(d.onesignal->OneSignalAppID, d.onesignal->GoogleProjectID);
}
}  // namespace

void XMLReader::ApplySettings() {
    const ServiceSettings& s = ServiceSettings::Get();
    // True only when the two checks of the same address disagree: refused with false, accepted
    // with true. An address that passes the first check keeps the stricter limits.
    const bool localServer = engine::CheckUrlForFetch(s.configServer, false) != "" && engine::CheckUrlForFetch(s.configServer, true).empty();
    documentLimits = {s.connectTimeoutMs, s.totalTimeoutMs, s.documentBytes, localServer, 3};
    pictureLimits = {s.connectTimeoutMs, s.totalTimeoutMs, s.pictureBytes, localServer, 3};
    // The second cap is a quarter of the square: a side of 1024 gives 262144. The cast comes
    // before the multiplication so that a large side cannot overflow an int.
    pictureCaps = {s.pictureSide, static_cast<long long>(s.pictureSide) * s.pictureSide / 4};
    packageId = s.packageId;
}

void XMLReader::Awake() { instance = this; }

void XMLReader::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void XMLReader::Start() {
    // Started by name, so both routines have to stay registered in methods().
    StartCoroutine("LoadAllCommonXML");
    StartCoroutine("LoadMenuAdXML");
}

// The result goes through the reference, which stays false on each early exit, so callers need
// only the one test.
engine::Routine XMLReader::WaitOnline(bool& online) {
    AdManager* ads = AdManager::instance;
    online = false;
    if (!ads) co_return;
    // The device's own network matters only for a server beyond this machine.
    if (!documentLimits.allowLocalHttp && !ads->isWifi_OR_Data_Availble()) co_return;
    // Whichever routine gets here first creates the probe; the other waits on the same one, or
    // reads its result at once if it has finished. The category document is therefore also judged
    // by the common document's address.
    if (!probe_) probe_ = engine::HttpRequest::Probe(ads->AllCommonUrl, documentLimits);
    std::shared_ptr<engine::HttpRequest> probe = probe_;
    while (!probe->done()) co_await engine::NextFrame{};
    online = probe->result().ok;
    if (!online) Note("configuration server not reachable: " + probe->result().error);
}

// Writes into the caller's variable once the transfer is done, so it has to be awaited by that
// caller and not started on its own.
engine::Routine XMLReader::Fetch(const std::string& url, const engine::HttpLimits& limits, engine::HttpResult& out) {
    std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Get(url, limits);
    while (!request->done()) co_await engine::NextFrame{};
    out = request->result();
}

// The outcome stays NotFetched until a body has arrived, whether the cause was no connection, no
// ad manager or a failed request.
engine::Routine XMLReader::FetchDocument(const char* startLine, bool common, pugi::xml_document& doc, DocumentOutcome& outcome) {
    outcome = DocumentOutcome::NotFetched;
    bool online = false;
    co_await WaitOnline(online);
    AdManager* ads = AdManager::instance;
    if (!online || !ads) {
        Note("No Internet Connection to get XML data");
        co_return;
    }
    NoteError(startLine);
    engine::HttpResult response;
    co_await Fetch(common ? ads->AllCommonUrl : ads->MenuAdUrl, documentLimits, response);
    if (!response.ok) {
        NoteError("---------- error DoSomething");
        Note(response.error);
        co_return;
    }
    NoteError("implement code");
    // Set first and taken back below if the parser reports an error. Both values differ from
    // NotFetched, so callers still go on to read whatever the document holds.
    outcome = DocumentOutcome::Parsed;
    if (const std::string error = ParseRemoteDocument(response.body, doc); !error.empty()) {
        NoteError("----------------Error loading :\n" + error);
        outcome = DocumentOutcome::Unreadable;
    }
}

engine::Routine XMLReader::LoadAllCommonXML() {
    DocumentOutcome outcome;
    co_await FetchDocument("------------------------XML Reader Start", true, common_, outcome);
    if (outcome != DocumentOutcome::NotFetched) {
        NoteError("------------------------ loaded");
        // pugixml gives an empty node when the element is missing, so an unreadable document needs
        // no branch of its own here.
        MainNode = common_.child("GameData");
        ReadAllCommonXmlData();
    }
    // Set after a failure too, or settled() would never become true in a run without the server.
    commonDone_ = true;
}

void XMLReader::ReadAllCommonXmlData() {
    NoteError("---------- ReadingXmlData ------------");
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    const CommonDocument d = ReadCommonDocument(MainNode);
    // Applied before the stop is checked: values read ahead of a faulty element still count, and
    // only the more-games part below is dropped.
    ApplyCommon(d, *ads, targets);
    if (!d.stoppedAt.empty()) {
        NoteError("common document: reading stopped at " + d.stoppedAt);
        return;
    }
    if (!d.hasMoreGames) return;
    MoreGamesNode = MainNode.child("moregames");
    ads->MgImgLinkList = d.mgImgLinks;
    ads->MgLinkToList = d.mgLinkTo;
    // One empty slot for each picture link. A null slot means not loaded, which IsFoundMGLink
    // relies on.
    ads->MgImgList.assign(d.mgImgLinks.size(), nullptr);
    // Only the first picture is started here; the routine walks through the rest itself.
    if (!ads->MgImgLinkList.empty()) StartCoroutine(DownloadImg(ads->MgImgLinkList[0], 0));
}

// Finds another entry with the same address whose picture is already loaded, or gives -1. With
// links A, B, A and the first picture present, index 2 gives 0; if that first picture failed, it
// gives -1 and the address is fetched again. Index must be valid for MgImgLinkList, as it is not
// checked.
int XMLReader::IsFoundMGLink(int Index) const {
    const AdManager* ads = AdManager::instance;
    if (!ads) return -1;
    for (int i = 0; i < static_cast<int>(ads->MgImgLinkList.size()); ++i) {
        if (i != Index && ads->MgImgLinkList[i] == ads->MgImgLinkList[Index] && i < static_cast<int>(ads->MgImgList.size()) && ads->MgImgList[i])
            return i;
    }
    return -1;
}

engine::Routine XMLReader::DownloadImg(std::string url, int Index) {
    fetchingPictures_ = true;
    // One picture after another: each fetch goes on with the next in list order.
    for (;;) {
        AdManager* ads = AdManager::instance;
        if (!ads || Index >= static_cast<int>(ads->MgImgList.size())) break;
        const int twin = IsFoundMGLink(Index);
        NextMGIndex = Index + 1;
        bool fetched = false;
        if (twin >= 0) {
            // Both entries then share one bitmap; nothing is copied or fetched.
            ads->MgImgList[Index] = ads->MgImgList[twin];
        } else {
            engine::HttpResult response;
            co_await Fetch(url, pictureLimits, response);
            // Frames have passed during the fetch, so the manager and the list size are checked
            // again before the slot is written.
            ads = AdManager::instance;
            if (!ads || Index >= static_cast<int>(ads->MgImgList.size())) break;
            std::string error = response.error;
            std::optional<engine::Bitmap> picture;
            if (response.ok) picture = engine::DecodePicture(response.body, error, pictureCaps);
            if (picture) {
                ads->MgImgList[Index] = std::make_shared<const engine::Bitmap>(std::move(*picture));
                fetched = true;
            } else {
                // A failed picture leaves its slot null and does not end the chain.
                NoteError("more games picture " + std::to_string(Index + 1) + " not loaded: " + error);
            }
        }
        const bool more = NextMGIndex < static_cast<int>(ads->MgLinkToList.size());
        // With four pictures, NextMGIndex reaches 4 in the turn for index 3, so the strip is not
        // requested before the last one. A strip that already exists is left alone.
        if (fetched && NextMGIndex >= static_cast<int>(ads->MgImgList.size()) && targets.IsCreatedMGList && !targets.IsCreatedMGList() &&
            targets.CreateMGList)
            targets.CreateMGList(static_cast<int>(ads->MgImgList.size()));
        if (!more) break;
        Index = NextMGIndex;
        url = ads->MgImgLinkList[Index];
    }
    fetchingPictures_ = false;
}

engine::Routine XMLReader::LoadMenuAdXML() {
    DocumentOutcome outcome;
    co_await FetchDocument("------------------------MenuAdXML Reader Start", false, category_, outcome);
    // With no document there is no picture to wait for, so the menu is released right away.
    if (outcome == DocumentOutcome::NotFetched) {
        NoMenuAd("the category document did not come");
        categoryDone_ = true;
        co_return;
    }
    if (outcome == DocumentOutcome::Unreadable) {
        if (targets.initOneSignalLocally) targets.initOneSignalLocally();
        // Tells ReadMenuAdXmlData, which still runs below, that the push service was already
        // started here and must not be started twice.
        categoryUnreadable_ = true;
    }
    NoteError("------------------------ loaded");
    MainMenuAdNode = category_.child("games");
    ReadMenuAdXmlData();
    categoryDone_ = true;
}

void XMLReader::ReadMenuAdXmlData() {
    AdManager* ads = AdManager::instance;
    if (!ads) return;
    const CategoryDocument d = ReadCategoryDocument(MainMenuAdNode, packageId);
    if (MainMenuAdNode) Note(d.ownElement ? "---------- found" : "not found");
    if (d.onesignal && targets.SetPushIds) targets.SetPushIds(d.onesignal->OneSignalAppID, d.onesignal->GoogleProjectID);
    Assign(d.mimg, ads->MenuAdImgLink);
    // Like the other fields, links that the document leaves out keep their built-in values.
    Assign(d.linkto, ads->MenuAdLinkTo);
    Assign(d.MgLink, ads->MgLink);
    Assign(d.exitLink, ads->ExitLink);
    if (d.exitLink && targets.LoadDummyUrls) targets.LoadDummyUrls(ads->ExitLink);
    if (!d.stoppedAt.empty()) NoteError("category document: reading stopped at " + d.stoppedAt);
    // Requires a picture link from this document; a link that was already in the manager does not
    // start a fetch.
    if (d.mimg && !ads->MenuAdImgLink.empty()) {
        // Raised before the routine starts, so settled() cannot report true between the end of
        // this document and the start of the fetch.
        fetchingMenuAd_ = true;
        StartCoroutine(LoadMenuAd());
    }
    else NoMenuAd("no menu ad picture in the category document");
    // Comes after SetPushIds above, so the service starts with the ids from the document if it
    // brought them.
    if (!categoryUnreadable_ && targets.initOneSignalLocally) targets.initOneSignalLocally();
}

engine::Routine XMLReader::LoadMenuAd() {
    AdManager* ads = AdManager::instance;
    if (!ads) {
        fetchingMenuAd_ = false;
        co_return;
    }
    engine::HttpResult response;
    co_await Fetch(ads->MenuAdImgLink, pictureLimits, response);
    // Lowered before any of the exits below, so a missing manager or a bad picture cannot hold
    // settled() at false.
    fetchingMenuAd_ = false;
    ads = AdManager::instance;
    if (!ads) co_return;
    std::string error = response.error;
    std::optional<engine::Bitmap> picture;
    if (response.ok) picture = engine::DecodePicture(response.body, error, pictureCaps);
    if (!picture) {
        Note("menuAd not loaded=" + error);
        NoMenuAd("the menu ad picture did not come");
        co_return;
    }
    Note(std::string("---------- OpenMenuScene from XML Reader is Menuloaded=") + (ads->IsMenuLoaded ? "True" : "False"));
    // Stored before SetMenuAdTexture, which is given no picture of its own.
    ads->menuAdImg = std::make_shared<const engine::Bitmap>(std::move(*picture));
    if (targets.SetMenuAdTexture) targets.SetMenuAdTexture();
    OpenMenuFromXml();
}

void XMLReader::NoMenuAd(const std::string& why) {
    Note("no menu ad this run (" + why + ")");
    // Set before the attempt to open the menu, so the flag stands even when OpenMenuFromXml
    // declines.
    if (AdManager* ads = AdManager::instance) ads->NoMenuAdComing = true;
    OpenMenuFromXml();
}

// Opens the menu only if nothing else has a claim on the screen: not in a test start, not once the
// menu is loaded, not while the gift page is active, and not before the stored gift preference is
// exactly "true". Each refusal simply returns, without a retry.
void XMLReader::OpenMenuFromXml() {
    AdManager* ads = AdManager::instance;
    if (!ads || ads->IsTestStart || ads->IsMenuLoaded) return;
    const WelcomeGiftPage* gift = WelcomeGiftPage::instance;
    if (gift && gift->gameObject()->activeSelf()) return;
    if (engine::PlayerPrefs::GetString("IsGotWelcomeGift", "") != "true") return;
    ads->StartCoroutine(ads->OpenMenuScene(0.0f, true));
}

const engine::MethodTable& XMLReader::methods() const {
    // Holds just the routines started by name; DownloadImg and LoadMenuAd are started as routine
    // objects and need no entry.
    static const engine::MethodTable table = engine::MethodTable::Of<XMLReader>("XMLReader")
                                                 .Add("LoadAllCommonXML", &XMLReader::LoadAllCommonXML)
                                                 .Add("LoadMenuAdXML", &XMLReader::LoadMenuAdXML);
    return table;
}
