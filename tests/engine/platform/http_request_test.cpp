// HTTP transfers against a local config-server: a document comes whole; a body over the cap, a
// redirect to anything but an allowed address, a redirect loop and a refused connection fail
// with their reason; the reachability test connects and sends nothing.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/http_request.h"
#include "support/config_server.h"
#include "support/param_name.h"

namespace {

// Polls 1000 times at 10 ms, about 10 s at most, so a transfer that hangs fails the check instead
// of blocking the run.
engine::HttpResult Wait(const std::shared_ptr<engine::HttpRequest>& request) {
    for (int i = 0; i < 1000 && !request->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(request->done());
    return request->result();
}

// Limits that permit plain http to the local server, with a cap of 1 MiB (1 << 20) unless a case
// asks for another.
engine::HttpLimits Local(std::size_t maxBytes = 1 << 20) {
    engine::HttpLimits limits;
    limits.allowLocalHttp = true;
    limits.maxBytes = maxBytes;
    return limits;
}

class HttpRequestTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each gets its own server; its address has
    // to come from url().
    testing_support::ConfigServer server;
};

TEST_F(HttpRequestTest, ADocumentComesWholeAndARedirectToTheLocalServerIsFollowed) {
    const engine::HttpResult direct = Wait(engine::HttpRequest::Get(server.url() + "/ads2018/Action.xml", Local()));
    ASSERT_TRUE(direct.ok) << direct.error;
    EXPECT_EQ(direct.status, 200);
    EXPECT_NE(direct.body.find("<games>"), std::string::npos);
    EXPECT_NE(direct.body.find(server.url() + "/pictures/menu_ad.png"), std::string::npos);
    // The target is a full address in the query, and the result has to be the target's document,
    // not the redirect's own reply.
    const engine::HttpResult redirected = Wait(engine::HttpRequest::Get(server.url() + "/redirect?to=" + server.url() + "/ads2018/Action.xml", Local()));
    ASSERT_TRUE(redirected.ok) << redirected.error;
    EXPECT_EQ(redirected.body, direct.body);
    EXPECT_TRUE(Wait(engine::HttpRequest::Probe(server.url(), Local())).ok);
}

struct Refusal {
    const char* name;
    std::string path;  // on the server; "" for the case's own address
    engine::HttpLimits limits;
    // A part of the error text, not the whole of it.
    const char* reason;
};
// PrintToStringParamName takes the test's name from this output, so it has to hold only characters
// allowed in a test name.
void PrintTo(const Refusal& r, std::ostream* os) { testing_support::ParamName(os, r.name); }

class HttpRefusals : public HttpRequestTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HttpRefusals, FailWithTheirReason) {
    std::string path = GetParam().path;
    for (size_t at = path.find("{server}"); at != std::string::npos; at = path.find("{server}")) path.replace(at, 8, server.url());
    // A path that begins with a slash is put after the server's address; anything else is used as
    // a full address, as in NothingListening.
    const engine::HttpResult r = Wait(engine::HttpRequest::Get(path.starts_with("/") ? server.url() + path : path, GetParam().limits));
    EXPECT_FALSE(r.ok);
    // A failed transfer hands out no partial body, even when the failure came after data had
    // arrived, as with the byte cap.
    EXPECT_TRUE(r.body.empty());
    EXPECT_NE(r.error.find(GetParam().reason), std::string::npos) << r.error;
}

// The cap of 4 << 20 is the 4194304 in the expected message. LocalHttpNotAllowed asks for a
// document that exists but uses default limits, so the refusal comes from the limits and not from
// the server.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpRefusals,
    ::testing::Values(Refusal{"OverTheByteCap", "/pictures/huge.png", Local(4 << 20), "larger than 4194304 bytes"},
                      Refusal{"RedirectToPlainHttpElsewhere", "/redirect?to=http://ads.example/x.xml", Local(), "plain http is only for the loopback host"},
                      Refusal{"RedirectToAFile", "/redirect?to=file:///etc/passwd", Local(), "scheme not allowed"},
                      Refusal{"RedirectLoop", "/redirect", Local(), "more than 3 redirects"},
                      Refusal{"LocalHttpNotAllowed", "/ads2018/Action.xml", engine::HttpLimits{}, "https only"},
                      Refusal{"Missing", "/ads2018/none.xml", Local(), "HTTP 404"},
                      Refusal{"NothingListening", "http://127.0.0.1:9/x.xml", Local(), "http://127.0.0.1:9/x.xml: "}),
    ::testing::PrintToStringParamName());

}  // namespace
