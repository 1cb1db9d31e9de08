#include "engine/platform/url_policy.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The authority's host: after "scheme://", before any '/', '?', '#', user part or port.
std::string_view HostOf(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

bool IsLoopbackHost(std::string_view host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "localhost" || lower == "[::1]") return true;
    if (!lower.starts_with("127.")) return false;
    int dots = 0;
    for (char c : lower) {
        if (c == '.') ++dots;
        else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return dots == 3;
}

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
    if (url.front() == '-') return Refuse("link starts with '-'");
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return Refuse("link holds a control character");
        if (c == ' ') return Refuse("link holds white space");
    }
    if (StartsWithNoCase(url, "market://")) {
        constexpr std::string_view prefix = "market://details?id=";
        if (!StartsWithNoCase(url, prefix)) return Refuse("market link is not details?id=...");
        std::string_view id = url.substr(prefix.size());
        id = id.substr(0, id.find('&'));
        if (!IsPackageName(id)) return Refuse("market link names no valid package");
        return {true, std::string(kStorePage) + std::string(id), ""};
    }
    if (StartsWithNoCase(url, "https://")) {
        if (HostOf(url.substr(8)).empty()) return Refuse("link has no host");
        return {true, std::string(url), ""};
    }
    if (StartsWithNoCase(url, "http://")) {
        if (!IsLoopbackHost(HostOf(url.substr(7)))) return Refuse("plain http is only for the loopback host");
        return {true, std::string(url), ""};
    }
    return Refuse("scheme not allowed (https only)");
}

}  // namespace engine
