// The frame rate of a run as `--fps` prints it: real time from the end of frame `warmup - 1` to
// the end of the last frame, so loading the level and its first frames stay out of it.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

class FrameRate {
public:
    static constexpr int kWarmup = 30;

    // Call after each frame with its number from 0.
    void AfterFrame(int frame) {
        const auto now = std::chrono::steady_clock::now();
        if (frame == kWarmup - 1) start_ = now;
        if (frame >= kWarmup) {
            end_ = now;
            counted_ = frame - kWarmup + 1;
        }
    }
    int counted() const { return counted_; }
    double rate() const {
        const double seconds = std::chrono::duration<double>(end_ - start_).count();
        return counted_ > 0 && seconds > 0.0 ? counted_ / seconds : 0.0;
    }
    std::string Summary() const {
        char text[64];
        std::snprintf(text, sizeof text, "fps %.2f over %d frames", rate(), counted_);
        return text;
    }

private:
    std::chrono::steady_clock::time_point start_, end_;
    int counted_ = 0;
};
