#include "game/state/quality_settings_in_game.h"

#include "engine/platform/system_info.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/quality_settings.h"

int QualitySettingsInGame::LevelFor(int megabytes) {
    if (megabytes <= 512) return 0;
    if (megabytes <= 1024) return 2;
    return 3;
}

void QualitySettingsInGame::Start() {
    // A level the player chose in the settings holds over the device's.
    const int chosen = engine::PlayerPrefs::GetInt(kChosenQualityKey, -1);
    engine::QualitySettings::SetQualityLevel(chosen >= 0 ? chosen : LevelFor(engine::SystemInfo::graphicsMemorySize()));
}
