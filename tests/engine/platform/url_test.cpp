/*
 * Checks which links may go to the user's browser and how they get there. The policy tests feed
 * CheckUrlForBrowser tables of links and look at its verdict, the resulting address and the
 * reason. The OpenURL tests follow a link on to the process spawner, either a recording one or the
 * real one, and expect xdg-open with the link as a single argument. The spawner and PATH belong to
 * the whole process, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/url_policy.h"

namespace {
namespace fs = std::filesystem;
using engine::CheckUrlForBrowser;

TEST(UrlPolicy, AcceptsHttpsLoopbackHttpAndMarketLinks) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Web links come back byte for byte, capitals included. A market link is rebuilt as a store
    // page from its id alone, so "&referrer=menu" is dropped.
    const Case cases[] = {
        {"https://example.com/games?id=1", "https://example.com/games?id=1"},
        {"HTTPS://Example.com", "HTTPS://Example.com"},
        {"http://127.0.0.1:8080/config.xml", "http://127.0.0.1:8080/config.xml"},
        {"http://localhost/x", "http://localhost/x"},
        {"http://[::1]:9000/", "http://[::1]:9000/"},
        {"market://details?id=com.maker.dinohunt", "https://play.google.com/store/apps/details?id=com.maker.dinohunt"},
        {"market://details?id=com.maker.game&referrer=menu", "https://play.google.com/store/apps/details?id=com.maker.game"},
    };
    for (const Case& c : cases) {
        engine::UrlCheck check = CheckUrlForBrowser(c.in);
        EXPECT_TRUE(check.ok) << c.in << ": " << check.reason;
        EXPECT_EQ(check.url, c.out);
    }
}

TEST(UrlPolicy, RefusesOtherSchemesAndUnsafeText) {
    // The prefix is 20 characters long, so this is 20 over the limit.
    const std::string tooLong = "https://example.com/" + std::string(engine::kMaxUrlLength, 'a');
    // Held as std::string because one entry has a zero byte inside: its explicit length of 22 is
    // 20 for the address, then the zero and the x. A plain C string would end at the zero and look
    // like a good link.
    const std::string refused[] = {
        "",
        "http://example.com/",          // plain http off the machine
        "http://127.0.0.1.evil.com/",   // not the loopback host
        "http://localhost.evil.com/",
        "https://user@/path",           // no host
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "example.com",
        "--help",
        "-https://example.com",
        "https://example.com/a b",
        "https://example.com/\nrm",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
        "market://search?q=dino",
        "market://details?id=com.x;rm",
        tooLong,
        // Links a browser sends to another host than a simple reading would find.
        "http://evil.com\\@127.0.0.1/",      // a browser ends the authority at the backslash
        "http://127.0.0.1\\.evil.com/",
        "https://ok.com\\@evil.com/",
        "http://evil.com%40127.0.0.1/",       // percent-encoding in the authority
        "http://127.0.0.1%2f@evil.com/",
        "http://user@127.0.0.1/",            // a user part on a loopback link
        "http://127.0.0.1:80@evil.com/",
        "http://[::1]evil.com/",             // text after the bracketed address
        "http://[::1/",
        "http://127.0.0.1:8o/",              // a port that is no number
        "http://127.0.0.1:99999/",
        "http://127.0.0.256/",               // not an address
        "http://127.0.0.01/",
    };
    for (const std::string& url : refused) {
        engine::UrlCheck check = CheckUrlForBrowser(url);
        EXPECT_FALSE(check.ok) << url;
        EXPECT_FALSE(check.reason.empty()) << url;
        // A refusal carries no address, so a caller that forgets to look at ok has nothing to
        // open.
        EXPECT_TRUE(check.url.empty()) << url;
    }
}

class OpenUrlTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too. It drops a spawner that refers to a finished test's
    // locals and brings back the real one, which the later tests use without setting it.
    ~OpenUrlTest() override { engine::Application::SetProcessSpawner(nullptr); }
};

TEST_F(OpenUrlTest, HandsTheLinkToXdgOpenAsOneArgument) {
    std::vector<std::vector<std::string>> calls;
    engine::Application::SetProcessSpawner([&](const std::vector<std::string>& argv) {
        calls.push_back(argv);
        return true;
    });
    // The link is full of characters a shell would act on; they have to stay inside one argument.
    EXPECT_TRUE(engine::Application::OpenURL("https://example.com/?q=$(reboot)&x=`id`|cat"));
    EXPECT_TRUE(engine::Application::OpenURL("market://details?id=com.maker.game"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", "https://example.com/?q=$(reboot)&x=`id`|cat"}));
    // The spawner receives the rewritten address, not the market link.
    EXPECT_EQ(calls[1][1], "https://play.google.com/store/apps/details?id=com.maker.game");

    engine::LogCapture log;
    EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
    // Still 2: the policy refuses the link before the spawner is reached.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(log.ContainsPart("OpenURL refused: scheme not allowed"));
}

// The real spawner, with a stand-in xdg-open first in PATH that writes down its arguments: the
// link arrives byte for byte, so no shell ever read it.
TEST_F(OpenUrlTest, TheRealSpawnerPassesTheLinkUntouched) {
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("primeval-xdg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path record = dir / "args.txt";
    {
        std::ofstream fake(dir / "xdg-open");
        // The script prints the argument count and then each argument, every one followed by a
        // bar. It writes to a .tmp file and renames it, so the wait below, which looks only for
        // the final name, cannot read a half-written record.
        fake << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '" << record.string() << ".tmp' '"
             << record.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string at once, since setenv may invalidate the pointer from getenv. An unset
    // PATH gives null, which std::string must not be built from.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}pwned);echo`id`";
    EXPECT_TRUE(engine::Application::OpenURL(url));
    // The launcher is a separate process and may finish after OpenURL has returned, so its record
    // is awaited for up to 200 * 10 ms = 2 s.
    for (int i = 0; i < 200 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    // The leading 1 is the argument count: the link was not split at any of its special
    // characters.
    EXPECT_EQ(got.str(), "1|" + url + "|");
    // Had a shell run the touch in the link, its file would be in the current folder.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    fs::remove_all(dir);
}

TEST_F(OpenUrlTest, AMissingLauncherIsAnErrorNotACrash) {
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With no folder to search, starting xdg-open has to fail, and OpenURL must report that
    // through its result and the log.
    setenv("PATH", "/nonexistent", 1);
    engine::LogCapture log;
    EXPECT_FALSE(engine::Application::OpenURL("https://example.com/"));
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_TRUE(log.Contains("OpenURL: could not start xdg-open"));
}

}  // namespace
