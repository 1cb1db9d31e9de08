// The whole program against build/config-server: a later start reads both documents and asks for
// the menu ad picture (headless frames outrun real time, so the picture's arrival is left to the
// in-process tests); with the server stopped it opens the menu at once instead of waiting for a
// picture that cannot come.
#include <string>

#include <gtest/gtest.h>

#include "support/config_server.h"
#include "support/fixtures.h"
#include "support/run_program.h"

namespace {

testing_support::ProgramResult LaterStart(const std::string& server, const testing_support::TempDir& dir) {
    return testing_support::RunPrimeval({"--headless", "--verbose", "--data-dir", dir.path().string(), "--config-url", server, "--set",
                                         "IsGotWelcomeGift=true", "--frames", "1800"});
}

TEST(RemoteConfigRuns, ALaterStartFetchesTheServedDocumentsAndMenuAd) {
    testing_support::ConfigServer server;
    ASSERT_FALSE(server.url().empty());
    testing_support::TempDir dir;
    const auto r = LaterStart(server.url(), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("---------- ReadingXmlData ------------"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("---------- found"), std::string::npos);
    EXPECT_NE(r.err.find("------- OnSceneLoaded 0_Menu"), std::string::npos);
    EXPECT_EQ(server.Asked("/pictures/menu_ad.png"), 1);
    // The served push ids reach the notification controller, which then starts its schedule.
    EXPECT_NE(r.err.find("---------- initOneSignalLocally OneSignalAppID=8d2e4a61-0b3f-4f7a-a9c2-1e6d5b4c3a27"), std::string::npos);
}

TEST(RemoteConfigRuns, WithTheServerStoppedTheMenuOpensWithoutTheWait) {
    testing_support::ConfigServer server;
    const std::string url = server.url();
    server.Stop();
    testing_support::TempDir dir;
    const auto r = LaterStart(url, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("No Internet Connection to get XML data"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("-------- CallToOpenMenuScene IsFromXml=True"), std::string::npos) << r.err;
}

}  // namespace
