// Links the services layer opens for the maker's pages (more games, the exit page, the strip's
// games, store pages): a link the browser check accepts (https, or a "market://details?id=X" store
// link turned into its web page) whose host is one of the bridge's allowed hosts (or a subdomain
// of one) and which holds none of the characters a shell gives a meaning to. The link goes to the
// browser as one argument of a spawned program; no shell reads it.
#pragma once

#include <string>
#include <string_view>

// The link as the browser gets it; empty when refused, with the reason in `reason`.
std::string CheckBridgeLink(std::string_view url, std::string* reason = nullptr);
// Opens the link in the system browser; a refused link is an error line and opens nothing.
bool OpenBridgeLink(std::string_view url);
