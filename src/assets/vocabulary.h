// Scene layers (0-31) that the game's ray masks, cameras and triggers rely on.
#pragma once

namespace layers {
inline constexpr int kDefault = 0;        // terrain, scenery, dinosaur body and head colliders
inline constexpr int kIgnoreRaycast = 2;  // left out of the default ray mask: the player's own capsule
inline constexpr int kUi = 5;
inline constexpr int kWeapon = 8;         // rifle and hands, drawn only by the weapon camera
inline constexpr int kDistant = 9;        // small scenery detail (grass, flowers, pebbles), culled beyond 70 units by the main camera
inline constexpr int kDinoBite = 10;      // the dinosaurs' biting trigger colliders

inline constexpr unsigned Bit(int layer) { return 1u << layer; }
}  // namespace layers
