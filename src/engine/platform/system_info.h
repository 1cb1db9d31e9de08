// What the device says about itself: graphics memory.
#pragma once

#include <optional>

namespace engine::SystemInfo {

// Graphics memory in MB: what the driver reported (the GL renderer reports it when the window
// opens), else the fallback setting (1024 unless changed). An override replaces both (tests).
int graphicsMemorySize();
void ReportDriverGraphicsMemory(std::optional<int> megabytes);
void SetGraphicsMemoryFallback(int megabytes);
void SetGraphicsMemoryOverride(std::optional<int> megabytes);

}  // namespace engine::SystemInfo
