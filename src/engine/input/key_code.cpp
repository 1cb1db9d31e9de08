/*
 * Translates between KeyCode values and their names through one table, built on first use and
 * indexed by the enum value.
 */
#include "engine/input/key_code.h"

#include <array>
#include <string>

namespace engine {
namespace {
const std::array<std::string, static_cast<size_t>(KeyCode::Count)>& Names() {
    static const auto names = [] {
        std::array<std::string, static_cast<size_t>(KeyCode::Count)> n;
        n[0] = "None";
        for (int i = 0; i < 26; ++i) n[static_cast<size_t>(KeyCode::A) + i] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i) n[static_cast<size_t>(KeyCode::Alpha0) + i] = std::string("Alpha").append(std::to_string(i));
        // These names must follow the enum's order from Space to RightAlt, since they are stored
        // by counting up from Space.
        const char* rest[] = {"Space", "Return", "Escape", "Backspace", "Tab", "Delete", "UpArrow", "DownArrow",
                              "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
                              "LeftAlt", "RightAlt"};
        size_t at = static_cast<size_t>(KeyCode::Space);
        for (const char* r : rest) n[at++] = r;
        for (int i = 0; i < 12; ++i) n[static_cast<size_t>(KeyCode::F1) + i] = std::string("F").append(std::to_string(i + 1));
        return n;
    }();
    return names;
}
}  // namespace

// The view points into the static table, so it stays valid after the call. Values out of range
// read as "None".
std::string_view KeyCodeName(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    return i < Names().size() ? std::string_view(Names()[i]) : std::string_view("None");
}

// The search starts at 1, so the text "None" gives no key. Case matters.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 1; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace engine
