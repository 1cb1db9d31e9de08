// The rigs' procedural animation: the sniper weapon's named clips (its clip player), the assault
// weapon's controller on the integer "AnimCount", and the arms' controller on the weapon root
// that the player's movement drives.
//
// Bones are the rig's objects by name: "Model" (the whole rifle with the hands), "Bolt",
// "Magazine", "Arm_R", "Arm_L", "Hand_R", "Hand_L", and "WeaponRoot" for the arms' controller.
// Positions are gun-space metres, angles degrees.
#pragma once

#include <vector>

#include "assets/guns/gun_defs.h"
#include "assets/guns/rifle_design.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip.h"

namespace content {

// Clip names of the sniper's clip player.
inline constexpr const char* kFireClip = "fire";      // recoil, then the bolt cycled by the right hand
inline constexpr const char* kReloadClip = "reload";  // lasts the gun's reloadTime
inline constexpr const char* kReadyClip = "ready";    // the rifle raised into view

std::vector<engine::ClipPtr> SniperClips(const RifleDesign& design, const GunDef& gun);

// "AnimCount" 0 idle, 1 firing (a looping recoil), 2 reloading (0.75 s: the old magazine out),
// 3 clip going in (1 s: the new magazine in, the charging handle worked).
engine::ControllerPtr AssaultWeaponController(const RifleDesign& design, const GunDef& gun);

// Parameters "twohanded" (bool), "speed" (float, the body's horizontal speed in units per
// second), "grounded" and "jump" (bool): the weapon bobs with the walk and dips in the air.
engine::ControllerPtr ArmsController();

}  // namespace content
