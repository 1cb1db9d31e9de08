// The command line's hold on a level run: presses "Btn_Begin" for --begin and the --press
// buttons, and ends the run at the result screens once they have paid (--until-result) or after
// --seconds of game time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

class LevelRun {
public:
    explicit LevelRun(const AppOptions& options) : options_(options), presses_(options.presses) {}

    // Call after each frame. An exit code when the run should end: 0 level complete (or the
    // time is up without --until-result), 3 level failed, 4 time up before a result.
    std::optional<int> AfterFrame();

private:
    const AppOptions& options_;
    static constexpr float kPaymentSeconds = 1.2f;  // game time from a result screen to the end of the run
    void Press();
    std::vector<std::string> presses_;  // not yet pressed
    bool begun_ = false;
    float resultAt_ = -1.0f;  // game time the result screen came up
};
