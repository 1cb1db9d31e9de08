// The soak run (--soak FILE): the autoplayer plays the levels it can play one after another in
// one process, over and over, and every 10 s of wall time one line of figures goes to FILE:
//
//   wall_s rss_kb heap_kb frames frame_ms_mean frame_ms_max level levels_played
//
// Frame times are wall time per frame; heap_kb is what the program holds on the heap. Memory
// that climbs across the rounds shows as a rising rss_kb column; the run itself ends with --seconds or --frames, or when it is stopped.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

class Soak {
public:
    // False (and an error line) when FILE cannot be written.
    bool Open(const std::string& file, int firstLevel);

    // Call after each frame; true when a new level was loaded (the autoplayer starts afresh).
    bool AfterFrame();

private:
    using Clock = std::chrono::steady_clock;
    void Sample(Clock::time_point now);
    void NextLevel();

    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, FileCloser> out_;
    Clock::time_point start_, lastFrame_, lastSample_;
    long frames_ = 0;
    double frameSum_ = 0.0, frameMax_ = 0.0;
    int level_ = 1;
    int played_ = 0;
    float resultAt_ = -1.0f;
};
