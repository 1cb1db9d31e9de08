// Every sound of the game as a recipe: a function that synthesizes it. The sound bank
// (sound_bank.h) names them; game code asks the bank, not these.
//
// Effects are mono (3D-capable); music and ambience are stereo loops unless said otherwise.
#pragma once

#include "assets/sounds/dsp.h"

namespace sound {

enum class Ground { Grass, Sand, Snow };
enum class BodySize { Small, Medium, Large };

// [SECTION] weapons (weapon_sounds.cpp)
Signal SniperShot();
Signal AssaultShot();
Signal SniperReload();   // magazine out and in, then the bolt
Signal AssaultReload();  // magazine seated at 0.75 s, charging handle at 1.1 s
Signal EmptyClick();
Signal GunReady();       // the rifle drawn and chambered
Signal ShellClink(int variant);  // variant 0..2: a casing bouncing on the ground

// [SECTION] the player and the hunt (foley_sounds.cpp)
Signal Footstep(Ground ground, int variant);  // variant 0..3
Signal BloodSplat();
Signal BulletWhoosh();  // the slow bullet in flight

// [SECTION] dinosaurs (dino_sounds.cpp)
Signal DinoCall(BodySize size);
Signal DinoAttack(BodySize size);
Signal DinoDeath(BodySize size);

// [SECTION] interface and stings (ui_sounds.cpp)
Signal ButtonClick();
Signal GunUnlocked();
Signal LevelCompleteJingle();  // one-off, stereo
Signal LevelCompleteSting();   // one-off, stereo
Signal LevelFailedSting();     // one-off, stereo

// [SECTION] music (music_tracks.cpp)
Signal MenuMusic();
Signal LevelLoop();

// [SECTION] environments (environment_sounds.cpp)
Signal ForestTheme();
Signal DesertTheme();
Signal SnowTheme();
Signal Rain();

}  // namespace sound
