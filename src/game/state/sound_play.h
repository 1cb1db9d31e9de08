// Playing the sound manager's sounds from game code. The manager may be absent (a level scene
// started on its own) and a sound may be missing: both are silence, nothing else changes.
#pragma once

#include "game/state/sound_manager.h"

using SoundField = engine::AudioSource* Sound_Manager::*;

// Plays the manager's sound `clip` (e.g. &Sound_Manager::Sound_DinoDie), with `voice` put on
// its source first when given.
inline void PlaySound(SoundField clip, const engine::AudioClipPtr& voice = nullptr) {
    if (Sound_Manager* sound = Sound_Manager::_instance) Sound_Manager::PlayClip(sound->*clip, voice);
}

// Stops every sound of the manager, then plays `clip`.
inline void PlayAlone(SoundField clip) {
    Sound_Manager* sound = Sound_Manager::_instance;
    if (!sound) return;
    sound->Stop_AllSounds();
    PlaySound(clip);
}
