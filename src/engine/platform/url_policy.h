// Which links the game may hand to the system browser, and in what form.
//
// Accepted: https links with a host, http links to the loopback host (127.x.x.x, localhost,
// [::1]) without a user part for the local configuration server, and "market://details?id=X",
// which becomes the store's web page for X. The host is found as a browser finds it; a link a
// browser could read differently from that (a backslash, percent-encoding in the authority, a
// malformed port or bracketed address) is refused. Refused too: any other scheme, a leading '-',
// control characters, white space, and links longer than kMaxUrlLength bytes.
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
