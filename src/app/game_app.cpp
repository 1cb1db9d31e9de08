#include "app/game_app.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"

namespace {
constexpr float kHeadlessFrame = 1.0f / 60.0f;

void ApplyPrefSets(const AppOptions& options) {
    for (const auto& [key, value] : options.setPrefs) {
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        if (!value.empty() && ec == std::errc() && end == value.data() + value.size()) engine::PlayerPrefs::SetInt(key, n);
        else engine::PlayerPrefs::SetString(key, value);
    }
}

void PrintPrefGets(const AppOptions& options) {
    for (const std::string& key : options.getPrefs) {
        auto value = engine::PlayerPrefs::GetText(key);
        std::printf("%s=%s\n", key.c_str(), value ? value->c_str() : "");
    }
    std::fflush(stdout);
}
}  // namespace

std::filesystem::path ResolveDataDir(const AppOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "primeval";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/primeval";
    return std::filesystem::current_path() / "primeval-data";
}

int RunGame(const AppOptions& options) {
    std::filesystem::path dataDir = ResolveDataDir(options);
    engine::PlayerPrefs::Open(dataDir / "prefs.sqlite3");
    ApplyPrefSets(options);

    std::uint32_t seed = options.seed.value_or(
        options.headless ? 1u : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);

    int code = 0;
    {
        engine::Engine engine;
        RegisterGameScenes();
        engine::SceneManager::LoadScene(0);
        auto last = std::chrono::steady_clock::now();
        for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
            if (options.headless) {
                engine.Frame(kHeadlessFrame);
                continue;
            }
            // Real time until the window arrives; a frame every 1/60 s.
            std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
            auto now = std::chrono::steady_clock::now();
            engine.Frame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
    }
    PrintPrefGets(options);
    engine::PlayerPrefs::Close();
    return code;
}
