// A stand-in ad manager that records what the pages ask of it and reports videos as told.
#pragma once

#include <string>
#include <vector>

#include "ui/level/ad_calls.h"

namespace testing_support {

class RecordingAds : public AdCalls {
public:
    struct Call {
        std::string what;
        int a = 0, b = 0;
    };
    std::vector<Call> calls;
    RewardVideoCallback pendingVideo;  // the last video asked for with a callback

    RecordingAds() { instance = this; }
    ~RecordingAds() override { instance = nullptr; }

    void RunActions(PageType page, int level, int score) override { calls.push_back({"RunActions" + std::to_string(static_cast<int>(page)), level, score}); }
    void ShowRewardVideo(int coins, RewardType type) override { calls.push_back({"ShowRewardVideo", coins, static_cast<int>(type)}); }
    void ShowRewardVideoWithCallback(RewardVideoCallback done) override {
        calls.push_back({"ShowRewardVideoWithCallback"});
        pendingVideo = std::move(done);
    }
    void FacebookShare(int index) override { calls.push_back({"FacebookShare", index}); }

    // The pending video ends, watched or not.
    void FinishVideo(bool watched) {
        RewardVideoCallback done = std::move(pendingVideo);
        pendingVideo = nullptr;
        if (done) done(watched);
    }
};

}  // namespace testing_support
