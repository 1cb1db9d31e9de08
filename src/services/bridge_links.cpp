/*
 * Decides whether a link may go to the browser and opens it. CheckBridgeLink applies its tests in
 * order and stops at the first refusal; OpenBridgeLink passes on the checked form, not the text it
 * was given.
 */
#include "services/bridge_links.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/url_policy.h"
#include "services/service_settings.h"

namespace {

constexpr std::string_view kShellCharacters = "`$;|&<>'\"\\(){}*!";

// The host of a link the browser check has accepted ("https://host[:port]/...").
std::string HostOf(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return "";
    // Takes the text up to the first slash, question mark or hash, or to the end if there is none.
    // "Shop.Example.com:443" then loses its port and becomes "shop.example.com".
    std::string authority = url.substr(start + 3, url.find_first_of("/?#", start + 3) - (start + 3));
    if (const size_t colon = authority.rfind(':'); colon != std::string::npos && authority.find(']') == std::string::npos) authority.resize(colon);
    for (char& c : authority) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return authority;
}

bool AllowedHost(const std::string& host) {
    for (const std::string& allowed : ServiceSettings::Get().linkHosts) {
        if (host == allowed) return true;
        // For "example.com", the host "shop.example.com" has a dot at index 16 - 11 - 1 = 4 and
        // passes; "myexample.com" has "y" at index 1 and fails.
        if (host.size() > allowed.size() && host.ends_with(allowed) && host[host.size() - allowed.size() - 1] == '.') return true;
    }
    return false;
}

}  // namespace

std::string CheckBridgeLink(std::string_view url, std::string* reason) {
    auto refuse = [&](std::string why) {
        if (reason) *reason = std::move(why);
        return std::string();
    };
    // Tested on the raw text, before the browser check can rewrite it.
    if (url.find_first_of(kShellCharacters) != std::string_view::npos) return refuse("the link holds a shell character");
    engine::UrlCheck check = engine::CheckUrlForBrowser(url);
    if (!check.ok) return refuse(check.reason);
    if (!check.url.starts_with("https://")) return refuse("only https links are opened");
    const std::string host = HostOf(check.url);
    if (!AllowedHost(host)) return refuse("the host '" + host + "' is not one of the bridge's hosts");
    return check.url;
}

bool OpenBridgeLink(std::string_view url) {
    std::string reason;
    const std::string link = CheckBridgeLink(url, &reason);
    if (link.empty()) {
        engine::Debug::LogError("---- link refused: " + reason);
        return false;
    }
    return engine::Application::OpenURL(link);
}
