// Words every layer above the engine shares: the scene layers (0-31) that the game's ray masks,
// cameras and triggers rely on, the player's eye height, and the fixed level tables.
#pragma once

#include <array>
#include <cstddef>

namespace layers {
inline constexpr int kDefault = 0;        // terrain, scenery, dinosaur body and head colliders
inline constexpr int kIgnoreRaycast = 2;  // left out of the default ray mask: the player's own capsule, and the tree crowns
                                          // and arch spans that shots and walkers pass but the bullet camera keeps out of
inline constexpr int kUi = 5;
inline constexpr int kWeapon = 8;         // rifle and hands, drawn only by the weapon camera
inline constexpr int kDistant = 9;        // small scenery detail (grass, flowers, pebbles), culled beyond 70 units by the main camera
inline constexpr int kDinoBite = 10;      // the dinosaurs' biting trigger colliders

inline constexpr unsigned Bit(int layer) { return 1u << layer; }
}  // namespace layers

namespace player_rig {
inline constexpr float kEyeHeight = 1.62f;  // the camera above the player's feet, scene units
}  // namespace player_rig

namespace level_tables {
inline constexpr std::array<int, 10> kSniper{1, 3, 5, 8, 10, 13, 14, 16, 17, 20};
inline constexpr std::array<int, 10> kAssault{2, 4, 6, 7, 9, 11, 12, 15, 18, 19};
inline constexpr std::array<int, 9> kForest{1, 2, 4, 8, 9, 11, 18, 15, 20};
inline constexpr std::array<int, 5> kDesert{6, 7, 14, 17, 19};
inline constexpr std::array<int, 6> kSnow{3, 5, 10, 12, 13, 16};
inline constexpr std::array<int, 4> kRainy{4, 11, 18, 20};

template <std::size_t N>
constexpr bool Contains(const std::array<int, N>& table, int level) {
    for (int l : table) {
        if (l == level) return true;
    }
    return false;
}
// 1 sniper, 2 assault; 0 for a number that is no level.
constexpr int GunTypeOfLevel(int level) {
    if (Contains(kSniper, level)) return 1;
    if (Contains(kAssault, level)) return 2;
    return 0;
}
// "Forest_19" for forest and desert levels, otherwise "Snow_19".
constexpr const char* SceneOfLevel(int level) {
    return Contains(kForest, level) || Contains(kDesert, level) ? "Forest_19" : "Snow_19";
}
}  // namespace level_tables
