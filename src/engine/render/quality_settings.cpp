/*
 * Keeps the chosen level as one index into a constant table, whose rows are handed out by
 * reference. Setting and looking up both clamp, so level 7 gives the last row instead of reading
 * past the table.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

namespace engine {
namespace {
constexpr QualityLevel kLevels[QualitySettings::kLevelCount] = {
    {"Fastest", 0.5f, 0, 50.0f, false, false, 0.25f, 2.0f, true},
    {"Fast", 0.75f, 1024, 40.0f, false, false, 0.5f, 1.6f, true},
    {"Good", 1.0f, 2048, 60.0f, false, false, 0.75f, 1.3f, true},
    {"Beautiful", 1.0f, 2048, 80.0f, true, true, 1.0f, 1.0f, false},
};
// The highest level applies until another is set.
int g_level = QualitySettings::kLevelCount - 1;
}  // namespace

int QualitySettings::GetQualityLevel() { return g_level; }
void QualitySettings::SetQualityLevel(int level) { g_level = std::clamp(level, 0, kLevelCount - 1); }
const QualityLevel& QualitySettings::current() { return kLevels[g_level]; }
const QualityLevel& QualitySettings::Level(int level) { return kLevels[std::clamp(level, 0, kLevelCount - 1)]; }

}  // namespace engine
