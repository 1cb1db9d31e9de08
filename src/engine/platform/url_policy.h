// Which links the game may hand to the system browser, and in what form.
//
// Accepted: https links with a host, http links to the loopback host (127.x.x.x, localhost,
// [::1]) for the local configuration server, and "market://details?id=X", which becomes the
// store's web page for X. Refused: any other scheme, a leading '-', control characters, white
// space, and links longer than kMaxUrlLength bytes.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kMaxUrlLength = 2048;

struct UrlCheck {
    bool ok = false;
    std::string url;     // the link to open (market links rewritten); empty when refused
    std::string reason;  // why it was refused; empty when ok
};

UrlCheck CheckUrlForBrowser(std::string_view url);

}  // namespace engine
