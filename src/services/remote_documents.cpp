/*
 * Parses XML text into a pugixml tree and reads such a tree into a CommonDocument or a
 * CategoryDocument. Both Read functions use a Reader, which checks attributes for presence, form
 * and range and writes the first problem into the document's stoppedAt. From that point on the
 * remaining fields stay unset while those already read are kept, so the order of the reads is part
 * of the result.
 */
#include "services/remote_documents.h"

#include <charconv>
#include <cmath>

namespace {

constexpr size_t kMaxText = 4096;
constexpr size_t kMaxLink = 2048;
constexpr size_t kMaxList = 64;
constexpr int kMaxCoins = 1'000'000;
constexpr float kMaxDelay = 600.0f;     // a page's delay before its interstitial, seconds
constexpr int kMaxAdDelay = 86'400;     // seconds between two interstitials
constexpr int kLastNetworkCode = 3;     // 0 switches an entry off; 1 IronSource, 2 Admob, 3 Unity

// from_chars refuses a leading plus, so it is removed first. The whole text must be a number that
// fits an int: "+5" gives 5, while "", "5 " and "5x" fail. out may already be changed when the
// result is false.
bool ParseInt(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Reads attributes in order until the first one that is missing or bad; after that every read
// gives nothing and `stoppedAt` says where it stopped.
class Reader {
public:
    explicit Reader(std::string& stoppedAt) : stoppedAt_(stoppedAt) {}

    bool stopped() const { return !stoppedAt_.empty(); }

    // The view points into the pugixml tree and lasts only as long as it does. An attribute that
    // is present but empty is returned as empty text, not as missing.
    std::optional<std::string_view> Raw(pugi::xml_node node, const char* element, const char* attribute) {
        if (stopped()) return std::nullopt;
        if (!node) return Stop(element, attribute, "missing element");
        const pugi::xml_attribute a = node.attribute(attribute);
        if (!a) return Stop(element, attribute, "missing");
        return std::string_view(a.value());
    }

    std::optional<std::string> Text(pugi::xml_node node, const char* element, const char* attribute, size_t maxLength = kMaxText) {
        const auto raw = Raw(node, element, attribute);
        if (!raw) return std::nullopt;
        if (raw->size() > maxLength) return Stop(element, attribute, "longer than " + std::to_string(maxLength) + " characters");
        return std::string(*raw);
    }

    std::optional<int> Int(pugi::xml_node node, const char* element, const char* attribute, int min, int max) {
        const auto raw = Raw(node, element, attribute);
        if (!raw) return std::nullopt;
        int value = 0;
        if (!ParseInt(*raw, value)) return Stop(element, attribute, "not a whole number");
        if (value < min || value > max) return Stop(element, attribute, "outside " + std::to_string(min) + ".." + std::to_string(max));
        return value;
    }

    std::optional<float> Delay(pugi::xml_node node, const char* element, const char* attribute) {
        const auto raw = Raw(node, element, attribute);
        if (!raw) return std::nullopt;
        std::string_view text = *raw;
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        float value = 0.0f;
        // Fixed format stops at an exponent, so "1e2" fails the end check, and isfinite turns away
        // "inf" and "nan", which from_chars accepts.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return Stop(element, attribute, "not a decimal number");
        if (value < 0.0f || value > kMaxDelay) return Stop(element, attribute, "outside 0.." + std::to_string(static_cast<int>(kMaxDelay)));
        return value;
    }

    // Integers joined by '_'; at most `maxCount` are taken (the rest are ignored) when `clip`,
    // else more than kMaxList is an error.
    std::optional<std::vector<int>> List(pugi::xml_node node, const char* element, const char* attribute, int min, int max, size_t clip = 0) {
        const auto raw = Raw(node, element, attribute);
        if (!raw) return std::nullopt;
        std::vector<int> values;
        std::string_view rest = *raw;
        while (true) {
            const size_t cut = rest.find('_');
            int value = 0;
            // An empty piece is not a number, so "", "5__10" and a trailing '_' all stop the
            // reader. On the last piece cut is npos and substr takes the rest.
            if (!ParseInt(rest.substr(0, cut), value)) return Stop(element, attribute, "not a list of whole numbers joined by '_'");
            if (value < min || value > max) return Stop(element, attribute, "a value outside " + std::to_string(min) + ".." + std::to_string(max));
            // Values past clip have already been checked, so a bad seventh entry still stops a
            // list clipped to 6. Without clip, 64 values pass and the 65th stops.
            if (clip == 0 || values.size() < clip) values.push_back(value);
            if (values.size() > kMaxList) return Stop(element, attribute, "more than " + std::to_string(kMaxList) + " values");
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
        return values;
    }

    // Two parts joined by '_': the push application id, then the project id.
    std::optional<PushIds> Push(pugi::xml_node node, const char* element) {
        const auto raw = Text(node, element, "onesignal", 512);
        if (!raw) return std::nullopt;
        const size_t cut = raw->find('_');
        if (cut == std::string::npos) return Stop(element, "onesignal", "not two parts joined by '_'");
        // A third part is ignored: "app_proj_x" gives "app" and, from 8 - 3 - 1 = 4 characters,
        // "proj". With no second '_', npos makes the length huge and substr stops at the end of
        // the text.
        return PushIds{raw->substr(0, cut), raw->substr(cut + 1, raw->find('_', cut + 1) - cut - 1)};
    }

private:
    // nullopt_t converts to an empty optional of whatever type the calling reader returns. The
    // text built here is never empty, which is what stopped() relies on.
    std::nullopt_t Stop(const char* element, const char* attribute, const std::string& why) {
        if (!stopped()) stoppedAt_ = std::string(element) + "." + attribute + ": " + why;
        return std::nullopt;
    }
    std::string& stoppedAt_;
};

// The values of `prefix`1 .. `prefix`<last> that are present, in number order.
std::vector<std::string> Numbered(pugi::xml_node node, const std::string& prefix, size_t last) {
    std::vector<std::string> values;
    for (size_t i = 1; i <= last; ++i) {
        const pugi::xml_attribute a = node.attribute((prefix + std::to_string(i)).c_str());
        if (a && std::string_view(a.value()).size() <= kMaxLink) values.emplace_back(a.value());
    }
    return values;
}

}  // namespace

std::string ParseRemoteDocument(std::string_view text, pugi::xml_document& doc) {
    // No entity of a document type is ever expanded (pugixml knows only the five predefined).
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (parsed) return "";
    // Drops the part parsed before the error, so a failed document has no nodes to read.
    doc.reset();
    return std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
}

CommonDocument ReadCommonDocument(pugi::xml_node root) {
    CommonDocument d;
    Reader r(d.stoppedAt);
    if (!root) {
        d.stoppedAt = "GameData: no root element";
        return d;
    }
    // A missing child is a null node, which needs no test here: the first read from it stops with
    // "missing element".
    const pugi::xml_node levels = root.child("PopUpLvls"), coins = root.child("Coins"), type = root.child("AdType"), desc = root.child("Desc"),
                         delay = root.child("Addelay"), share = root.child("shareLink"), in = root.child("AdIn");
    d.RateInLvls = r.List(levels, "PopUpLvls", "RateInLvls", 0, 10'000);
    d.ShareInLvls = r.List(levels, "PopUpLvls", "ShareInLvls", 0, 10'000);
    // If RateCoins is bad, the two level lists above keep their values and everything from here
    // down stays unset.
    d.RateCoins = r.Int(coins, "Coins", "RateCoins", 0, kMaxCoins);
    d.ShareCoins = r.Int(coins, "Coins", "ShareCoins", 0, kMaxCoins);
    d.RotationType = r.List(type, "AdType", "RotationType", 0, kLastNetworkCode);
    d.RotationRewardType = r.List(type, "AdType", "RotationRewardType", 0, kLastNetworkCode);
    d.RateDesc = r.Text(desc, "Desc", "RateDesc");
    d.ShareDesc = r.Text(desc, "Desc", "ShareDesc");
    d.lcaddelay = r.Delay(delay, "Addelay", "lcaddelay");
    d.lfaddelay = r.Delay(delay, "Addelay", "lfaddelay");
    d.prelfdelay = r.Delay(delay, "Addelay", "prelfdelay");
    d.upldelay = r.Delay(delay, "Addelay", "upldelay");
    d.Addelay = r.Int(delay, "Addelay", "Addelay", 0, kMaxAdDelay);
    d.urlFB = r.Text(share, "shareLink", "urlFB", kMaxLink);
    d.pages = r.List(in, "AdIn", "pages", -10'000, 10'000, 6);
    // The two sections below are optional and their absence is no error, but they are read only
    // when every required value above was good.
    if (r.stopped()) return d;
    if (const pugi::xml_node push = root.child("Notification")) {
        d.onesignal = r.Push(push, "Notification");
        if (r.stopped()) return d;
    }
    if (const pugi::xml_node more = root.child("moregames")) {
        d.hasMoreGames = true;
        d.mgImgLinks = Numbered(more, "mgImgLink", 10);
        d.mgLinkTo = Numbered(more, "mgLinkto", d.mgImgLinks.size());
    }
    return d;
}

CategoryDocument ReadCategoryDocument(pugi::xml_node root, std::string_view packageId) {
    CategoryDocument d;
    Reader r(d.stoppedAt);
    if (!root) {
        d.stoppedAt = "games: no root element";
        return d;
    }
    pugi::xml_node element;
    if (!packageId.empty()) element = root.child(std::string(packageId).c_str());
    d.ownElement = static_cast<bool>(element);
    if (!element) element = root.child("common");
    d.hasElement = static_cast<bool>(element);
    const char* name = d.ownElement ? "application element" : "common";
    // Push ids are optional and read only from the application's own element, never from common.
    // They come first, so a malformed pair leaves the four links unset as well.
    if (d.ownElement && element.attribute("onesignal")) d.onesignal = r.Push(element, name);
    d.mimg = r.Text(element, name, "mimg", kMaxLink);
    d.linkto = r.Text(element, name, "linkto", kMaxLink);
    d.MgLink = r.Text(element, name, "MgLink", kMaxLink);
    d.exitLink = r.Text(element, name, "exitLink", kMaxLink);
    return d;
}
