// HTTP(S) GET transfers through libcurl, each on a worker thread of its own, so the frame never
// waits. The owner polls done() (a timed routine's WaitUntil) and reads the result on its own
// thread once done; dropping the last reference aborts the transfer and joins its thread.
//
// Every address, and each redirect's target, must pass CheckUrlForFetch: https, or plain http
// to the loopback host when the limits allow it. TLS peers and host names are verified. The
// body is refused as soon as it would pass the byte cap (a Content-Length above it refuses
// before any body byte).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

struct HttpLimits {
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 6000;      // the whole transfer, redirects included
    std::size_t maxBytes = 256 * 1024;
    bool allowLocalHttp = false;     // plain http to the loopback host (a local server)
    int maxRedirects = 3;
};

struct HttpResult {
    bool ok = false;     // a 2xx answer within the limits
    long status = 0;     // the last HTTP status, 0 when none came
    std::string body;
    std::string error;   // why it failed, naming the address; empty when ok
};

// The address may be fetched: the browser rule of url_policy.h without market links, and plain
// http only when `allowLocalHttp`. Empty when allowed, else the reason.
std::string CheckUrlForFetch(std::string_view url, bool allowLocalHttp);

class HttpRequest {
public:
    // Starts fetching `url`.
    static std::shared_ptr<HttpRequest> Get(std::string url, HttpLimits limits);
    // Starts a reachability test: connects to the address's host and port (TLS included for
    // https) within the connect timeout, and sends no request. ok when it connected.
    static std::shared_ptr<HttpRequest> Probe(std::string url, HttpLimits limits);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    // [Limit: done()]
    const HttpResult& result() const { return result_; }
    const std::string& url() const { return url_; }

private:
    HttpRequest(std::string url, HttpLimits limits, bool probe);
    void Run();

    std::string url_;
    HttpLimits limits_;
    bool probe_;
    HttpResult result_;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace engine
