/*
 * Schedules the casing's removal at start and plays a random clink on collision, ignoring
 * collisions that come while one still sounds.
 */
#include "game/sniper/shell.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"

void shell::Start() { engine::Destroy(gameObject(), waitTime); }

void shell::OnCollisionEnter(const engine::Collision&) {
    if (!myAudioSource || myAudioSource->isPlaying() || shellsounds.empty()) return;
    myAudioSource->SetClip(shellsounds[engine::Random::Range(0, static_cast<int>(shellsounds.size()))]);
    myAudioSource->Play();
}
