// The command line's hold on a level run: presses "Btn_Begin" for --begin, and ends the run at
// the result screens (--until-result) or after --seconds of game time.
#pragma once

#include <optional>

#include "app/options.h"

class LevelRun {
public:
    explicit LevelRun(const AppOptions& options) : options_(options) {}

    // Call after each frame. An exit code when the run should end: 0 level complete (or the
    // time is up without --until-result), 3 level failed, 4 time up before a result.
    std::optional<int> AfterFrame();

private:
    const AppOptions& options_;
    bool begun_ = false;
};
