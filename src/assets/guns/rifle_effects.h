// What the rifles throw out: the muzzle flash (particle systems that each emit one particle per
// shot), the ejected casing and the sniper's slow bullet as object templates, and the weather
// the player carries with them.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "assets/guns/gun_defs.h"
#include "engine/core/game_object.h"

namespace content {

// Template names.
inline constexpr const char* kSniperShellTemplate = "RifleShell_Sniper";
inline constexpr const char* kAssaultShellTemplate = "RifleShell_Assault";
inline constexpr const char* kSniperBulletTemplate = "SniperBullet";
inline constexpr const char* kBulletHoleTemplate = "BulletHole";

// The muzzle object: a flash core at its origin with a forward plume and sparks in children and
// a smoke puff (world space); every system stopped, for Emit(1) at each shot. Emitters face the
// object's +Z (the barrel). A suppressed muzzle flashes small and dim.
engine::GameObject* BuildMuzzleFlash(engine::Transform* parent, bool suppressed, int layer);

// The slow bullet's parts, for the components that fly it.
struct BulletParts {
    engine::GameObject* root = nullptr;        // a mesh renderer of its own (a faint tracer),
                                               // a trigger sphere and a kinematic body, on layer 2
    engine::GameObject* bulletMesh = nullptr;  // "BulletMesh": the model that spins about its +Z
    engine::GameObject* trail = nullptr;       // "Trail": smoke trail, playing
    engine::GameObject* blood = nullptr;       // "Blood": burst, inactive
};

// The casing: a brass case (drawn on the weapon layer) on a root with a small capsule and a
// dynamic body of 1 kg (the ejection pushes 20 and 80 units along its own x and y), on layer 2
// so rays pass it. `onShell` gets each one built.
void RegisterShellTemplates(std::function<void(engine::GameObject*)> onShell);
void RegisterBulletTemplate(std::function<void(engine::GameObject*, const BulletParts&)> onBullet);
// The bullet hole: a dark mark with a scorched rim, a decal in the object's XZ plane (its up axis
// along the surface normal), gone after a minute.
void RegisterBulletHoleTemplate();

// [0] snow, [1] rain: inactive particle systems following the player, on the default layer.
std::array<engine::GameObject*, 2> BuildWeather(engine::Transform* player);

}  // namespace content
