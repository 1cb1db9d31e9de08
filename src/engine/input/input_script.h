// Scripted input: timed events from a text file, fed to the game like a player's (--script).
//
// One event per line; '#' starts a comment; blank lines are skipped. TIME is seconds since the
// start of the run; an event is applied in the first frame whose end time reaches it. Events of
// the same time keep their file order. Positions are pixels, origin bottom-left, y up. Every
// number lies within +-1e9; a line with a larger one is refused.
//
//   TIME key down|up KEY               KEY by name: W, A, S, D, Space, Escape, LeftArrow, Alpha1 ...
//   TIME mouse move X Y
//   TIME mouse down|up BUTTON X Y      BUTTON 0 left, 1 right, 2 middle
//   TIME mouse wheel STEPS
//   TIME touch down|move|up|cancel FINGER X Y
//   TIME pad axis leftx|lefty|rightx|righty VALUE     VALUE -1..1
//   TIME pad down|up south|east|west|north|start|back
//   TIME focus lost|gained             the application pauses and resumes
//   TIME quit                          the run ends after that frame
//
// Example:  0.5 key down W   /   1.5 key up W   /   2.0 touch down 1 640 360
//
// A line that cannot be read is an error line naming file and line, and is skipped; the rest
// of the script still plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct ScriptEvent {
    enum class Kind { Input, FocusLost, FocusGained, Quit };
    double time = 0.0;  // seconds
    Kind kind = Kind::Input;
    InputEvent input;
};

class InputScript {
public:
    static constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

    // Reads the file; none (and an error line) when it cannot be read, is no regular file or is
    // larger than kMaxScriptBytes.
    static std::optional<InputScript> Load(const std::filesystem::path& file);
    // `source` names the text in error lines.
    static InputScript Parse(std::string_view text, std::string_view source);

    // Moves every event due by `time` (seconds) to `out`, in order.
    void TakeDue(double time, std::vector<ScriptEvent>& out);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<ScriptEvent>& events() const { return events_; }
    int errors() const { return errors_; }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    int errors_ = 0;
};

}  // namespace engine
