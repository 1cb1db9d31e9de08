#include "app/soak.h"

#include <malloc.h>

#include <fstream>

#include "scenes/levels/level_scene.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/state/static_variables.h"
#include "ui/level/in_game_ui_handler.h"

namespace {
constexpr double kSampleSeconds = 10.0;
constexpr float kResultSeconds = 1.5f;  // game time on a result screen: it has paid by then

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return -1;
}

// Bytes the program holds on the heap, all malloc arenas together: a climb here is memory kept,
// a climb in rss_kb alone is the allocator's.
long HeapKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }
}  // namespace

bool Soak::Open(const std::string& file, int firstLevel) {
    out_.reset(std::fopen(file.c_str(), "w"));
    if (!out_) {
        engine::Debug::LogError("soak: cannot write " + file);
        return false;
    }
    std::fputs("# wall_s rss_kb heap_kb frames frame_ms_mean frame_ms_max level levels_played\n", out_.get());
    level_ = firstLevel > 0 ? firstLevel : 1;
    start_ = lastFrame_ = lastSample_ = Clock::now();
    return true;
}

bool Soak::AfterFrame() {
    const Clock::time_point now = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
    lastFrame_ = now;
    ++frames_;
    frameSum_ += ms;
    frameMax_ = std::max(frameMax_, ms);
    if (std::chrono::duration<double>(now - lastSample_).count() >= kSampleSeconds) Sample(now);

    InGameUIHandler* ui = InGameUIHandler::_instance;
    if (!ui || !(IsShowing(ui->mg_LC) || IsShowing(ui->mg_LF))) return false;
    if (resultAt_ < 0.0f) resultAt_ = engine::Time::time;
    if (engine::Time::time - resultAt_ < kResultSeconds) return false;
    NextLevel();
    return true;
}

void Soak::Sample(Clock::time_point now) {
    const double wall = std::chrono::duration<double>(now - start_).count();
    std::fprintf(out_.get(), "%.0f %ld %ld %ld %.3f %.3f %d %d\n", wall, ResidentKb(), HeapKb(), frames_, frames_ ? frameSum_ / frames_ : 0.0,
                 frameMax_, level_, played_);
    std::fflush(out_.get());
    frames_ = 0;
    frameSum_ = frameMax_ = 0.0;
    lastSample_ = now;
}

// The next level the autoplayer plays, after the last back to the first.
void Soak::NextLevel() {
    ++played_;
    resultAt_ = -1.0f;
    level_ = level_ % 20 + 1;
    engine::Time::timeScale = 1.0f;
    SetTestStartLevel(level_);
    StaticVariables::_sSceneToLoad = StaticVariables::SceneOfLevel(level_);
    engine::SceneManager::LoadScene("LoadingScene");
}
