/*
 * Turns a text script of timed input into events that can be replayed against a clock. Load checks
 * and reads the file and hands the text to Parse, which splits each line into words, has ReadEvent
 * interpret those after the time, and sorts the result. TakeDue then hands the events out in order
 * as time moves on. A line reads like "2.0 touch down 0 100 200"; a bad one is logged and counted,
 * and the rest of the script still loads.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"

namespace engine {
namespace {
using Type = InputEvent::Type;

// The words are views into the line, so they are valid only as long as the script text. Counting
// '\r' as a blank lets files with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Every number a script gives lies within this, so it converts to float or a finger id safely.
constexpr double kMaxMagnitude = 1e9;

// The whole word has to be a number: "1.5x" stops early and is refused, "inf" and "nan" fail the
// finite check, and 1e12 exceeds the limit. `out` may have been written even when this returns
// false.
bool Number(std::string_view word, double& out) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out) && std::abs(out) <= kMaxMagnitude;
}

template <class T>
std::optional<T> Pick(std::string_view word, std::initializer_list<std::pair<std::string_view, T>> table) {
    for (const auto& [name, value] : table) {
        if (name == word) return value;
    }
    return std::nullopt;
}

// Reads the words after the time into `e`; returns the problem, or empty when it is good.
std::string ReadEvent(const std::vector<std::string_view>& w, ScriptEvent& e) {
    // Counts all words, the time and device included, so "0.5 key down" plus a key name is 4. Each
    // branch tests it before touching w[3] or later, as the indexing itself is unchecked;
    // `position` relies on its callers for the same reason.
    auto need = [&](size_t n) { return w.size() == n; };
    auto position = [&](size_t at, glm::vec2& out) {
        double x = 0, y = 0;
        if (!Number(w[at], x) || !Number(w[at + 1], y)) return false;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    };
    InputEvent& in = e.input;
    std::string_view device = w[1];
    if (device == "quit") {
        if (!need(2)) return "quit takes nothing more";
        e.kind = ScriptEvent::Kind::Quit;
        return "";
    }
    if (w.size() < 3) return "incomplete event";
    std::string_view action = w[2];
    if (device == "focus") {
        auto kind = Pick<ScriptEvent::Kind>(action, {{"lost", ScriptEvent::Kind::FocusLost}, {"gained", ScriptEvent::Kind::FocusGained}});
        if (!kind || !need(3)) return "focus lost|gained";
        e.kind = *kind;
        return "";
    }
    if (device == "key") {
        auto type = Pick<Type>(action, {{"down", Type::KeyDown}, {"up", Type::KeyUp}});
        if (!type || !need(4)) return "key down|up KEY";
        auto key = KeyCodeFromName(w[3]);
        if (!key) return "unknown key '" + std::string(w[3]) + "'";
        in.type = *type;
        in.key = *key;
        return "";
    }
    if (device == "mouse") {
        if (action == "move") {
            in.type = Type::MouseMove;
            return need(5) && position(3, in.position) ? "" : "mouse move X Y";
        }
        if (action == "wheel") {
            double steps = 0;
            if (!need(4) || !Number(w[3], steps)) return "mouse wheel STEPS";
            in.type = Type::MouseWheel;
            in.value = static_cast<float>(steps);
            return "";
        }
        auto type = Pick<Type>(action, {{"down", Type::MouseDown}, {"up", Type::MouseUp}});
        double button = 0;
        // Comparing with 0, 1 and 2 exactly also refuses fractions such as 1.5, so the cast to int
        // below loses nothing.
        if (!type || !need(6) || !Number(w[3], button) || (button != 0 && button != 1 && button != 2) || !position(4, in.position))
            return "mouse down|up BUTTON X Y (BUTTON 0, 1 or 2)";
        in.type = *type;
        in.button = static_cast<int>(button);
        return "";
    }
    if (device == "touch") {
        auto type = Pick<Type>(action, {{"down", Type::TouchDown}, {"move", Type::TouchMove}, {"up", Type::TouchUp}, {"cancel", Type::TouchCancel}});
        double finger = 0;
        // The floor comparison refuses fractional ids such as 2.5, and Number's limit keeps the
        // value within long long.
        if (!type || !need(6) || !Number(w[3], finger) || finger != std::floor(finger) || !position(4, in.position))
            return "touch down|move|up|cancel FINGER X Y";
        in.type = *type;
        in.finger = static_cast<long long>(finger);
        return "";
    }
    if (device == "pad") {
        if (action == "axis") {
            // w[3] is read only when the line has exactly five words.
            auto axis = Pick<GamepadAxis>(need(5) ? w[3] : "", {{"leftx", GamepadAxis::LeftX}, {"lefty", GamepadAxis::LeftY},
                                                                  {"rightx", GamepadAxis::RightX}, {"righty", GamepadAxis::RightY}});
            double value = 0;
            if (!axis || !Number(w[4], value) || value < -1 || value > 1) return "pad axis leftx|lefty|rightx|righty VALUE (-1..1)";
            in.type = Type::GamepadAxisMove;
            in.axis = *axis;
            // Taken without a sign change: scripts already use the engine's direction, where lefty
            // 1 is pushed forward.
            in.value = static_cast<float>(value);
            return "";
        }
        auto type = Pick<Type>(action, {{"down", Type::GamepadButtonDown}, {"up", Type::GamepadButtonUp}});
        auto button = Pick<GamepadButton>(need(4) ? w[3] : "", {{"south", GamepadButton::South}, {"east", GamepadButton::East},
                                                                 {"west", GamepadButton::West}, {"north", GamepadButton::North},
                                                                 {"start", GamepadButton::Start}, {"back", GamepadButton::Back}});
        if (!type || !button) return "pad down|up south|east|west|north|start|back";
        in.type = *type;
        in.button = static_cast<int>(*button);
        return "";
    }
    return "unknown device '" + std::string(device) + "'";
}
}  // namespace

// Never fails as a whole: an empty text gives a script without events, and each refused line adds
// one to errors_.
InputScript InputScript::Parse(std::string_view text, std::string_view source) {
    InputScript script;
    int lineNo = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline takes the npos branch, which empties the text and ends the
        // loop.
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNo;
        line = line.substr(0, line.find('#'));
        std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        ScriptEvent event;
        std::string problem;
        // The order matters: ReadEvent reads words[1] unchecked, so the word count has to be
        // tested first.
        if (!Number(words[0], event.time) || event.time < 0) problem = "time must be seconds >= 0, not '" + std::string(words[0]) + "'";
        else if (words.size() < 2) problem = "no event after the time";
        else problem = ReadEvent(words, event);
        if (!problem.empty()) {
            Debug::LogError(std::string(source) + ":" + std::to_string(lineNo) + ": " + problem + "; line skipped");
            ++script.errors_;
            continue;
        }
        script.events_.push_back(event);
    }
    // TakeDue stops at the first event that isn't due, so it needs ascending times. The stable
    // sort keeps events with equal times in file order, so a down and an up both at 1.0 stay in
    // that sequence.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

// Returns nothing only when the file itself is refused; a script with bad lines still comes back.
// `refuse` logs and yields nullopt, so each check can do both in one return.
std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
    auto refuse = [&](const std::string& why) {
        Debug::LogError("input script " + file.string() + ": " + why);
        return std::nullopt;
    };
    // A device, pipe or folder is no script: reading one could block, never end, or read as empty.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return refuse("cannot be read");
    if (!std::filesystem::is_regular_file(status)) return refuse("is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return refuse("cannot be read");
    // Checked before the buffer below is allocated, so the limit also bounds the memory used.
    if (size > kMaxScriptBytes) return refuse("is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB");
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // A read that comes up short, as when the file shrank after its size was taken, sets the fail
    // state and is refused rather than parsed in part.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) return refuse("cannot be read");
    return Parse(text, file.string());
}

// Appends to `out` without clearing it and moves next_ past what it took, so an event is handed
// out once. With events at 0.5, 1.0 and 1.2, a call with 1.0 adds the first two and a later one
// with 1.3 adds the third.
void InputScript::TakeDue(double time, std::vector<ScriptEvent>& out) {
    // A frame's end time is a sum of float deltas; a small tolerance keeps "1.0" in frame 60.
    while (next_ < events_.size() && events_[next_].time <= time + 1e-6) out.push_back(events_[next_++]);
}

}  // namespace engine
