// End to end from a fresh data folder: the first start gives and pays the welcome gift and opens
// the menu; then the autoplayer wins level 1, and DOUBLE REWARD doubles the level's coins when a
// test network has a video, or changes nothing (and stays pressable) when none has; the stored
// coins match.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/run_program.h"

namespace {

struct DoubleRewardRow {
    const char* name;
    bool filled;
};

int LevelReward(const std::string& log) {
    int reward = -1;
    const size_t at = log.find("---- Level rewards ");
    if (at != std::string::npos) std::sscanf(log.c_str() + at, "---- Level rewards %d", &reward);
    return reward;
}

class ServicesEndToEnd : public ::testing::TestWithParam<DoubleRewardRow> {};

TEST_P(ServicesEndToEnd, WelcomeGiftThenALevelWonThenDoubleReward) {
    constexpr int kWelcomeGift = 1000;  // data/services.json
    testing_support::TempDir dir;
    // The first start: the gift is claimed and paid, then the menu opens.
    auto first = testing_support::RunPrimeval({"--headless", "--verbose", "--data-dir", dir.path().string(), "--frames", "700", "--press", "Btn_Claim",
                                               "--get", "TotalCoinsA"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("----------- welcomegift open"), std::string::npos);
    EXPECT_NE(first.err.find("------- OnSceneLoaded 0_Menu"), std::string::npos);
    EXPECT_NE(first.out.find("TotalCoinsA=1000\n"), std::string::npos) << first.out;

    // Level 1 won, and its double reward asked for.
    std::vector<std::string> args = {"--headless", "--verbose", "--data-dir", dir.path().string(), "--level", "1", "--autoplay", "--until-result",
                                     "--seconds", "300", "--press", "Btn_DbleReward", "--get", "TotalCoinsA", "--get", "SessionCount"};
    if (!GetParam().filled) {
        for (const char* network : {"Admob", "IronSource", "Unity"}) args.insert(args.end(), {"--set", std::string("testAds.") + network + ".fill=false"});
        args.insert(args.end(), {"--press", "Btn_DbleReward"});  // pressed again: still there, still asks
    }
    auto r = testing_support::RunPrimeval(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_EQ(r.err.find("welcomegift open"), std::string::npos) << "given once";
    const int reward = LevelReward(r.err);
    ASSERT_GT(reward, 0) << "no payment line";
    int expected = kWelcomeGift + reward;
    if (GetParam().filled) {
        EXPECT_NE(r.err.find("---- test ad closed: IronSource (watched)"), std::string::npos);
        expected += reward;
    } else {
        EXPECT_EQ(testing_support::Occurrences(r.err, "------------ ShowRewardVideo Ad"), 2);
        EXPECT_EQ(r.err.find("---- test ad shown"), std::string::npos);
    }
    const std::string stored = "TotalCoinsA=" + std::to_string(expected) + "\nSessionCount=2\n";
    ASSERT_GE(r.out.size(), stored.size());
    EXPECT_EQ(r.out.substr(r.out.size() - stored.size()), stored);
}

INSTANTIATE_TEST_SUITE_P(ServicesLevels, ServicesEndToEnd,
                         ::testing::Values(DoubleRewardRow{"VideoFilled", true}, DoubleRewardRow{"NothingFilled", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
