// What outlives a scene: the player's progress (read and written through the preferences store
// on every access, never cached), the hand-over between scenes (process lifetime), and the
// fixed level tables.
#pragma once

#include <array>
#include <string>

#include "assets/vocabulary.h"
#include "engine/prefs/pref_value.h"

class StaticVariables {
public:
    // [SECTION] preference keys
    static inline const std::string _sGunType = "GunTypeA";
    static inline const std::string _sTotalCoins = "TotalCoinsA";
    static inline const std::string _sSlowMotionCount = "SlowMotionCountA";
    static inline const std::string _sSelectedGun_Sniper = "SelectedGun_SniperA";
    static inline const std::string _sSelectedGun_Assault = "SelectedGun_AssaultA";
    static inline const std::string _sSelectedLevel = "SelectedLevelA";
    static inline const std::string _sUnlockedLevels = "UnlockedLevelsA";
    static inline const std::string str_SoundStatus = "SC_Sound";
    static inline const std::string str_MovementTuto = "MovementTutoA";
    static inline const std::string str_UnlockedSnipersKey = "strUnlockedSnipers";
    static inline const std::string str_UnlockedAssaultsKey = "strUnlockedAssaults";
    // Key of the aiming-sensitivity step.
    static inline const std::string Sensitivityvalue = "SensitivityStepA";

    // [SECTION] persistent properties
    // Each with the range a stored value must lie in; outside it reads as the default.
    static inline engine::PrefInt mi_Guntype{&_sGunType, 1, 1, 2};        // 1 sniper, 2 assault
    static inline engine::PrefInt mi_TotalCoins{&_sTotalCoins, 0, 0};    // saturates at INT_MAX
    static inline engine::PrefInt _iSlowMotionCount{&_sSlowMotionCount, 1, 0};
    static inline engine::PrefInt mi_Selected_Sniper{&_sSelectedGun_Sniper, 1, 1, 15};    // 1-based gun id
    static inline engine::PrefInt mi_Selected_Assault{&_sSelectedGun_Assault, 1, 1, 15};  // 1-based gun id
    static inline engine::PrefInt mi_CurrentLevel{&_sSelectedLevel, 1, 1, 20};
    static inline engine::PrefInt mi_UnlockedLevels{&_sUnlockedLevels, 1, 1, 20};  // levels 1..this playable
    static inline engine::PrefInt iSoundStatus{&str_SoundStatus, 1};      // 1 on, anything else off; the master volume
    static inline engine::PrefInt _iMovementTuto{&str_MovementTuto, 0, 0, 1};
    static inline engine::PrefString strUnlockedSnipers{&str_UnlockedSnipersKey, "100000000000000"};
    static inline engine::PrefString strUnlockedAssaults{&str_UnlockedAssaultsKey, "100000000000000"};

    // [SECTION] process lifetime: hand-over between scenes
    static inline std::string _sSceneToLoad = "0_Menu";
    static inline bool mb_ShowLevelsel = false;
    static inline bool mb_ShowUpgrade = false;
    static inline bool IsCameFromLC = false;
    static inline int mi_TotalLevels = 20;

    // [SECTION] unlock masks: 15 characters of '0'/'1', index i for gun id i + 1
    static constexpr int kGunsPerType = 15;
    static inline const std::string strUnlockedSniperRef = "111111111111111";
    static inline const std::string strUnlockedAssaultRef = "111111111111111";

    // The stored mask of a gun type (1 sniper, 2 assault). A stored value that is not 15
    // characters of '0'/'1' is reported and read with its bad characters as locked, padded or
    // cut to 15; the store keeps it until the next unlock writes a clean mask.
    static std::string UnlockMask(int gunType);
    static int UnlockedGunCount(const std::string& mask);
    // The first locked gun id, or 0 when every gun is unlocked.
    static int FirstLockedGun(const std::string& mask);
    static bool IsGunUnlocked(const std::string& mask, int gunId);
    // Sets gun `gunId` (1..15) of the type unlocked and stores the whole mask.
    static void UnlockGun(int gunType, int gunId);

    // [SECTION] level tables
    static constexpr const auto& _iSniperLevels = level_tables::kSniper;
    static constexpr const auto& _iAssaultLevels = level_tables::kAssault;
    static constexpr const auto& _iForestLevels = level_tables::kForest;
    static constexpr const auto& _iDesertLevels = level_tables::kDesert;
    static constexpr const auto& _iSnowLevels = level_tables::kSnow;
    static constexpr const auto& _iRainyLevels = level_tables::kRainy;

    template <size_t N>
    static constexpr bool Contains(const std::array<int, N>& table, int level) {
        return level_tables::Contains(table, level);
    }
    // 1 sniper, 2 assault; 0 for a number that is no level.
    static int GunTypeOfLevel(int level);
    // "Forest_19" for forest and desert levels, otherwise "Snow_19".
    static std::string SceneOfLevel(int level);
    // Completing the current level unlocks the next one when it is the highest unlocked.
    static void UnlockNextLevel();
};
