/*
 * Keeps the enabled listeners in order, so when the last one is disabled, hearing passes back to
 * the one enabled before it.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<AudioListener*> g_enabled;  // in the order they were enabled
}  // namespace

AudioListener* AudioListener::current() { return g_enabled.empty() ? nullptr : g_enabled.back(); }

// Erasing an absent pointer changes nothing, so this also works after OnDisable.
AudioListener::~AudioListener() { std::erase(g_enabled, this); }

void AudioListener::OnEnable() { g_enabled.push_back(this); }

void AudioListener::OnDisable() { std::erase(g_enabled, this); }

}  // namespace engine
