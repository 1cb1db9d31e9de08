/*
 * Fetches a web address, or tests that its host accepts a connection, on a thread started by the
 * constructor. The worker follows redirects itself, so each hop passes the same address check and
 * all hops share one deadline. It fills result_ without a lock; the release store to done_, paired
 * with the acquire load in done(), is what lets the owner read it. The destructor raises abort_,
 * which libcurl's progress callback polls, and then joins the worker.
 */
#include "engine/platform/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <utility>

#include "engine/platform/url_policy.h"

namespace engine {
namespace {

// What the libcurl callbacks share with Run. The pointers lead into the HttpRequest, which
// outlives the worker because its destructor joins it. tooBig tells a stop at the cap from other
// write errors.
struct Transfer {
    std::string* body;
    std::size_t maxBytes;
    const std::atomic<bool>* abort;
    bool tooBig = false;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Tested before appending, so the body never passes the cap. With a cap of 1000 and 900 bytes
    // held, a chunk of 100 is taken and one of 101 ends the transfer.
    if (t->body->size() + n > t->maxBytes) {
        t->tooBig = true;
        return 0;  // ends the transfer with a write error
    }
    t->body->append(data, n);
    return n;
}

// A non-zero return makes libcurl abort the transfer. Relaxed order is enough, since the flag
// publishes no other data.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load(std::memory_order_relaxed) ? 1 : 0;
}

// Get and Probe both call this before their worker exists, so global setup is finished before a
// transfer thread uses libcurl.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string CheckUrlForFetch(std::string_view url, bool allowLocalHttp) {
    const UrlCheck check = CheckUrlForBrowser(url);
    if (!check.ok) return check.reason;
    if (check.url != url) return "not a web address";  // a market link, rewritten for the browser
    const bool secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://", [](char a, char b) {
                            return std::tolower(static_cast<unsigned char>(a)) == b;
                        });
    // CheckUrlForBrowser has already limited plain http to loopback hosts, so the flag decides
    // only about those.
    if (!secure && !allowLocalHttp) return "plain http is not allowed here (https only)";
    return "";
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url, HttpLimits limits) {
    InitCurlOnce();
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), limits, false));
}

std::shared_ptr<HttpRequest> HttpRequest::Probe(std::string url, HttpLimits limits) {
    InitCurlOnce();
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), limits, true));
}

HttpRequest::HttpRequest(std::string url, HttpLimits limits, bool probe) : url_(std::move(url)), limits_(limits), probe_(probe) {
    // Started in the constructor body, when the flags and result_ are already initialised. done_
    // is stored last, and nothing writes result_ after it.
    worker_ = std::thread([this] {
        Run();
        done_.store(true, std::memory_order_release);
    });
}

HttpRequest::~HttpRequest() {
    // Must precede the join, which could otherwise wait for the whole remaining timeout.
    abort_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

void HttpRequest::Run() {
    using Clock = std::chrono::steady_clock;
    // One deadline for all hops: with 6000 ms in total and 2500 spent on the first, the second
    // gets 3500.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limits_.totalTimeoutMs);
    std::string address = url_;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result_.error = url_ + ": the transfer could not be set up";
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{&result_.body, limits_.maxBytes, &abort_};
    for (int hop = 0;; ++hop) {
        if (const std::string refused = CheckUrlForFetch(address, limits_.allowLocalHttp); !refused.empty()) {
            result_.error = address + ": " + refused;
            break;
        }
        const long left = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        // Has to leave here, because libcurl takes a timeout of 0 as no limit.
        if (left <= 0) {
            result_.error = address + ": timed out";
            break;
        }
        // Drops the page that came with a redirect, which would otherwise count towards the next
        // hop's cap.
        result_.body.clear();
        transfer.tooBig = false;
        errorText[0] = '\0';
        // Clears the options but keeps live connections for reuse, so everything below is set
        // again on each hop.
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // each redirect is checked here
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for timeouts, which does not work well with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(limits_.connectTimeoutMs, left));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        if (probe_) {
            curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
        } else {
            // Stops a body whose announced length is over the cap; OnBody catches one that
            // announces none.
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
            curl_easy_setopt(curl, CURLOPT_USERAGENT, "PrimevalHunt");
        }
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result_.status);
        if (code != CURLE_OK) {
            if (transfer.tooBig || code == CURLE_FILESIZE_EXCEEDED)
                result_.error = address + ": larger than " + std::to_string(limits_.maxBytes) + " bytes";
            else
                result_.error = address + ": " + (errorText[0] ? errorText : curl_easy_strerror(code));
            break;
        }
        if (probe_) {
            result_.ok = true;
            break;
        }
        char* next = nullptr;
        // libcurl gives the target as an absolute address, or null without a Location header. A
        // 304, for example, then falls through to the status error below.
        if (result_.status >= 300 && result_.status < 400 && curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next) {
            // hop equals the redirects followed so far. With a limit of 3, hops 0 to 2 may
            // redirect and a redirect on hop 3 fails, so at most four requests are sent.
            if (hop >= limits_.maxRedirects) {
                result_.error = address + ": more than " + std::to_string(limits_.maxRedirects) + " redirects";
                break;
            }
            // Copied into address, since the string belongs to the curl handle and does not
            // outlast its next use.
            address = next;
            continue;
        }
        if (result_.status < 200 || result_.status >= 300) {
            result_.error = address + ": HTTP " + std::to_string(result_.status);
            break;
        }
        result_.ok = true;
        break;
    }
    // A failed transfer leaves no partial body or error page for the owner to mistake for content.
    if (!result_.ok) result_.body.clear();
    curl_easy_cleanup(curl);
}

}  // namespace engine
