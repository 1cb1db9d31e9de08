/*
 * Implements the rules for gun unlock masks and level progress on top of the stored preferences.
 * Reads of a mask go through UnlockMask, which returns 15 characters of '0' or '1' whatever the
 * store holds, so UnlockGun can index the result directly. The level lookups pass straight to
 * level_tables.
 */
#include "game/state/static_variables.h"

#include <algorithm>

#include "engine/core/log.h"

namespace {
bool IsCleanMask(const std::string& mask) {
    return mask.size() == StaticVariables::kGunsPerType &&
           std::all_of(mask.begin(), mask.end(), [](char c) { return c == '0' || c == '1'; });
}
}  // namespace

std::string StaticVariables::UnlockMask(int gunType) {
    // Any type other than 2 selects the sniper mask.
    const engine::PrefString& pref = gunType == 2 ? strUnlockedAssaults : strUnlockedSnipers;
    std::string mask = pref.get();
    if (IsCleanMask(mask)) return mask;
    engine::Debug::LogWarning("stored gun unlock mask '" + pref.key() + "' is malformed (\"" + mask +
                              "\"); unknown characters read as locked");
    // A stored "1x1" is padded to 15 characters and its x then read as locked, giving
    // "101000000000000".
    mask.resize(kGunsPerType, '0');
    for (char& c : mask) {
        if (c != '1') c = '0';
    }
    return mask;
}

int StaticVariables::UnlockedGunCount(const std::string& mask) {
    return static_cast<int>(std::count(mask.begin(), mask.end(), '1'));
}

int StaticVariables::FirstLockedGun(const std::string& mask) {
    size_t at = mask.find('0');
    // Turns the 0-based index into a gun id: a mask starting "110" gives index 2, so gun 3.
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

bool StaticVariables::IsGunUnlocked(const std::string& mask, int gunId) {
    return gunId >= 1 && gunId <= static_cast<int>(mask.size()) && mask[gunId - 1] == '1';
}

void StaticVariables::UnlockGun(int gunType, int gunId) {
    if (gunId < 1 || gunId > kGunsPerType) {
        engine::Debug::LogError("UnlockGun: gun id " + std::to_string(gunId) + " is outside 1.." + std::to_string(kGunsPerType));
        return;
    }
    // Starts from the repaired mask, so storing it back also replaces a malformed value.
    std::string mask = UnlockMask(gunType);
    mask[gunId - 1] = '1';
    (gunType == 2 ? strUnlockedAssaults : strUnlockedSnipers) = mask;
}

int StaticVariables::GunTypeOfLevel(int level) { return level_tables::GunTypeOfLevel(level); }

std::string StaticVariables::SceneOfLevel(int level) { return level_tables::SceneOfLevel(level); }

void StaticVariables::UnlockNextLevel() {
    int unlocked = mi_UnlockedLevels;
    // With level 4 the highest unlocked, finishing 4 unlocks 5, while replaying 3 changes nothing.
    // At mi_TotalLevels the count stops.
    if (unlocked < mi_TotalLevels && mi_CurrentLevel == unlocked) mi_UnlockedLevels = unlocked + 1;
}
