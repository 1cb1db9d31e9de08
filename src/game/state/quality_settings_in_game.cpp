/*
 * Sets the quality level once, in Start, from a stored choice or from LevelFor, then logs the
 * level the engine reports back.
 */
#include "game/state/quality_settings_in_game.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/system_info.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/quality_settings.h"

int QualitySettingsInGame::LevelFor(int megabytes) {
    // Both bounds are inclusive: 512 gives 0, 513 and 1024 give 2, 1025 gives 3. Level 1 is never
    // picked from memory.
    if (megabytes <= 512) return 0;
    if (megabytes <= 1024) return 2;
    return 3;
}

void QualitySettingsInGame::Start() {
    // A level the player chose in the settings holds over the device's.
    const int chosen = engine::PlayerPrefs::GetInt(kChosenQualityKey, -1);
    const int memory = engine::SystemInfo::graphicsMemorySize();
    // The default of -1 marks that nothing was chosen, so a stored 0 still counts as a choice.
    engine::QualitySettings::SetQualityLevel(chosen >= 0 ? chosen : LevelFor(memory));
    engine::Debug::Log("Quality level " + std::to_string(engine::QualitySettings::GetQualityLevel()) + " (" +
                       engine::QualitySettings::current().name + (chosen >= 0 ? ", chosen" : ", graphics memory " + std::to_string(memory) + " MB") + ")");
}
