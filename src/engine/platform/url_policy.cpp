/*
 * Decides whether a link may go to the browser, and in what form. The raw bytes are tested first,
 * then the scheme picks the path: a market link is rewritten to a store page, https needs a
 * well-formed authority with a host, and plain http also needs a loopback host. A refusal carries
 * its reason and an empty address.
 */
#include "engine/platform/url_policy.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace engine {
namespace {
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

// Only text is folded to lower case, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The host of an http or https link as a browser reads it (the WHATWG URL rules for these
// schemes), or none when the authority is one that browsers and simple parsers could read
// differently: a backslash (a browser's '/'), percent-encoding in the authority, a malformed
// bracketed address or port. `rest` follows "scheme://".
std::optional<std::string_view> HostOf(std::string_view rest, std::string& why) {
    // Searches the path and query too, so a backslash anywhere after the scheme refuses the link.
    if (rest.find('\\') != std::string_view::npos) {
        why = "link holds a backslash";
        return std::nullopt;
    }
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('%') != std::string_view::npos) {
        why = "link has percent-encoding before its path";
        return std::nullopt;
    }
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);  // the last '@' ends the user part
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos || (close + 1 < authority.size() && authority[close + 1] != ':')) {
            why = "link has a malformed bracketed address";
            return std::nullopt;
        }
        host = authority.substr(0, close + 1);
        // For "[::1]:8080" close is 4, so the port starts at 6. For a bare "[::1]" the min gives
        // 5, the end of the text, where substr(6) would throw.
        port = authority.substr(std::min(close + 2, authority.size()));
    } else if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    // The length and digit tests run first, so stoi sees at most five digits and cannot throw.
    // "host:" with an empty port passes, and 65536 is refused.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }) ||
        (!port.empty() && std::stoi(std::string(port)) > 65535)) {
        why = "link has a malformed port";
        return std::nullopt;
    }
    // An empty host is returned with why set, not as nullopt, so the caller has to test for both.
    if (host.empty()) why = "link has no host";
    return host;
}

// localhost, [::1] or 127.a.b.c with each part a plain decimal 0..255 (a browser reads other
// spellings, such as 127.1 or 0x7f.0.0.1, as addresses too; refusing them is the safe side).
bool IsLoopbackHost(std::string_view host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "localhost" || lower == "[::1]") return true;
    if (!lower.starts_with("127.")) return false;
    int parts = 0;
    for (size_t start = 0; start <= lower.size(); ++parts) {
        size_t end = std::min(lower.find('.', start), lower.size());
        std::string_view part = std::string_view(lower).substr(start, end - start);
        // A leading zero is refused because some parsers read it as octal, making 010 mean 8.
        // Three digits at most keep stoi in range.
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0') ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }) || std::stoi(std::string(part)) > 255)
            return false;
        start = end + 1;
    }
    return parts == 4;
}

// These characters need no escaping, so the id can be appended to the store address as it stands.
bool IsPackageName(std::string_view id) {
    return !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
}

UrlCheck Refuse(std::string reason) { return {false, "", std::move(reason)}; }
}  // namespace

UrlCheck CheckUrlForBrowser(std::string_view url) {
    if (url.empty()) return Refuse("empty link");
    if (url.size() > kMaxUrlLength) return Refuse("link longer than " + std::to_string(kMaxUrlLength) + " bytes");
    // The link becomes a program argument, where a leading '-' could be read as an option.
    if (url.front() == '-') return Refuse("link starts with '-'");
    // As unsigned char, bytes from 0x80 up pass; as signed ones they would be negative and count
    // as control characters.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return Refuse("link holds a control character");
        if (c == ' ') return Refuse("link holds white space");
    }
    if (StartsWithNoCase(url, "market://")) {
        constexpr std::string_view prefix = "market://details?id=";
        if (!StartsWithNoCase(url, prefix)) return Refuse("market link is not details?id=...");
        std::string_view id = url.substr(prefix.size());
        // Drops further parameters: "com.example.app&x=1" leaves "com.example.app". Without an '&'
        // the whole text is kept.
        id = id.substr(0, id.find('&'));
        if (!IsPackageName(id)) return Refuse("market link names no valid package");
        return {true, std::string(kStorePage) + std::string(id), ""};
    }
    // The two prefixes differ at the fifth character, 's' against ':', so a link matches at most
    // one.
    for (const bool secure : {true, false}) {
        const std::string_view scheme = secure ? "https://" : "http://";
        if (!StartsWithNoCase(url, scheme)) continue;
        std::string why;
        std::optional<std::string_view> host = HostOf(url.substr(scheme.size()), why);
        if (!host || host->empty()) return Refuse(why);
        if (!secure && (!IsLoopbackHost(*host) || url.substr(0, url.find_first_of("/?#", scheme.size())).find('@') != std::string_view::npos))
            return Refuse("plain http is only for the loopback host, without a user part");
        // Returned unchanged; CheckUrlForFetch relies on this to tell a web link from a rewritten
        // market link.
        return {true, std::string(url), ""};
    }
    return Refuse("scheme not allowed (https only)");
}

}  // namespace engine
