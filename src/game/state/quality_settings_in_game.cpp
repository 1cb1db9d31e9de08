#include "game/state/quality_settings_in_game.h"

#include "engine/platform/system_info.h"
#include "engine/render/quality_settings.h"

int QualitySettingsInGame::LevelFor(int megabytes) {
    if (megabytes <= 512) return 0;
    if (megabytes <= 1024) return 2;
    return 3;
}

void QualitySettingsInGame::Start() {
    engine::QualitySettings::SetQualityLevel(LevelFor(engine::SystemInfo::graphicsMemorySize()));
}
