// The two remote configuration documents read into plain values, nothing applied yet.
//
// The common document ("GameData") is read element by element in a fixed order; the first
// element or attribute that is missing, or whose value does not read, ends the reading: every
// value before it is kept, none after it. Values are checked as they are read (integers are
// whole decimal ints, delays finite decimals, network codes 0..3, coins and delays within sane
// bounds, texts and links of bounded length, lists of at most 64 entries), so a hostile document
// can set only the documented fields, each to a value its reader can use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

struct PushIds {
    std::string OneSignalAppID, GoogleProjectID;
};

struct CommonDocument {
    std::optional<std::vector<int>> RateInLvls, ShareInLvls;
    std::optional<int> RateCoins, ShareCoins;
    std::optional<std::vector<int>> RotationType, RotationRewardType;
    std::optional<std::string> RateDesc, ShareDesc;
    std::optional<float> lcaddelay, lfaddelay, prelfdelay, upldelay;
    std::optional<int> Addelay;
    std::optional<std::string> urlFB;
    std::optional<std::vector<int>> pages;  // at most 6 (the ad manager's slots)
    // Read only when every value above was.
    std::optional<PushIds> onesignal;
    bool hasMoreGames = false;
    std::vector<std::string> mgImgLinks;  // "mgImgLink1".."mgImgLink10" that are present, packed
    std::vector<std::string> mgLinkTo;    // "mgLinkto1".."mgLinkto<n>" that are present, packed
    // Where the reading stopped and why ("Coins.ShareCoins: missing"); empty when read whole.
    std::string stoppedAt;
};

struct CategoryDocument {
    bool ownElement = false;  // the application's element was found, else "common" was used
    bool hasElement = false;  // either was found
    std::optional<PushIds> onesignal;  // from the application's own element only
    std::optional<std::string> mimg, linkto, MgLink, exitLink;
    std::string stoppedAt;
};

// Parses `text` into `doc`; the error text, or empty when it parsed. On an error `doc` is empty.
std::string ParseRemoteDocument(std::string_view text, pugi::xml_document& doc);

// `root` is the document's "GameData" element (an empty node reads as "missing").
CommonDocument ReadCommonDocument(pugi::xml_node root);
// `root` is the document's "games" element; `packageId` names the application's own element.
CategoryDocument ReadCategoryDocument(pugi::xml_node root, std::string_view packageId);
