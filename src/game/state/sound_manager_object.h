// The sound manager as a scene authors it: the manager object with one child per source, each
// given its clip from the sound bank.
#pragma once

#include "engine/core/game_object.h"

class Sound_Manager;

// A new "Sound_Manager" object in the active scene (it wakes when the caller's scene does).
Sound_Manager* CreateSoundManager();
