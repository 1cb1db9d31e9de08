// The user's config file laid over data/services.json: the values it holds replace the data
// file's, a run's --set replaces both, and a broken file is named and changes nothing.
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "services/service_settings.h"
#include "support/fixtures.h"

namespace {

// Points the process-wide settings at a file in a temporary directory. Each Write replaces that
// file and makes the next Get read it.
class UserServiceSettings : public ::testing::Test {
protected:
    UserServiceSettings() { ServiceSettings::SetUserFile(dir_ / "services.json"); }
    ~UserServiceSettings() override {
        // Without these two calls later tests would go on with this test's values and a path in a
        // deleted directory.
        ServiceSettings::ClearOverrides();
        ServiceSettings::SetUserFile(std::nullopt);
    }
    void Write(const std::string& text) {
        std::ofstream(dir_ / "services.json") << text;
        ServiceSettings::ClearOverrides();  // read again
    }
    // Members are destroyed after the destructor's body, so the settings have let go of the path
    // before the directory disappears.
    testing_support::TempDir dir_;
};

TEST_F(UserServiceSettings, TheUserFileReplacesOnlyWhatItHolds) {
    Write(R"({"adManager": {"configServer": "http://127.0.0.1:9000", "RateCoins": 42}, "testAds": {"Unity": {"fill": false}}})");
    const ServiceSettings& s = ServiceSettings::Get();
    EXPECT_EQ(s.configServer, "http://127.0.0.1:9000");
    EXPECT_EQ(s.RateCoins, 42);
    EXPECT_FALSE(s.unity.fill);
    EXPECT_TRUE(s.admob.fill) << "the rest of the section stays";
    // Not in the user's file, so the data file's 500 shows through.
    EXPECT_EQ(s.ShareCoins, 500);
    ServiceSettings::Override("adManager.RateCoins", "7");
    EXPECT_EQ(ServiceSettings::Get().RateCoins, 7) << "--set wins over the user's file";
}

TEST_F(UserServiceSettings, ABrokenUserFileIsNamedAndChangesNothing) {
    // Three ways to be broken: JSON cut off in the middle, valid JSON that is no object, and a
    // known key with a value of the wrong type.
    for (const char* text : {R"({"adManager": {"RateCoins": )", "[1, 2]", R"({"adManager": {"RateCoins": "many"}})"}) {
        // A new capture for each text, so every one must log its own message.
        engine::LogCapture log;
        Write(text);
        EXPECT_EQ(ServiceSettings::Get().RateCoins, 500) << text;
        EXPECT_EQ(ServiceSettings::Get().packageId, "com.primeval.hunt") << "the data file's values stand: " << text;
        EXPECT_TRUE(log.ContainsPart("services.json")) << text;
    }
}

}  // namespace
