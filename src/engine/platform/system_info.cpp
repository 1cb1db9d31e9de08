/*
 * Picks the graphics memory figure from process-wide values: the override first, then the driver's
 * report, then the fallback.
 */
#include "engine/platform/system_info.h"

namespace engine::SystemInfo {
namespace {
std::optional<int> g_driver;
std::optional<int> g_override;
int g_fallback = 1024;
}  // namespace

int graphicsMemorySize() {
    if (g_override) return *g_override;
    // A report of zero or less counts as none, whereas an override is returned as it is.
    if (g_driver && *g_driver > 0) return *g_driver;
    return g_fallback;
}

void ReportDriverGraphicsMemory(std::optional<int> megabytes) { g_driver = megabytes; }
void SetGraphicsMemoryFallback(int megabytes) { g_fallback = megabytes; }
void SetGraphicsMemoryOverride(std::optional<int> megabytes) { g_override = megabytes; }

}  // namespace engine::SystemInfo
