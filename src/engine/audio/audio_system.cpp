/*
 * Picks the output, then drives all live sources from the engine's frame callbacks. FrameBegin
 * moves the clocks, and AfterLateUpdate sends the settings once the scene has moved. Sources reach
 * the backend through the static instance, so that pointer is set only after a backend exists and
 * cleared before it is destroyed.
 */
#include "engine/audio/audio_system.h"

#include <cassert>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/detail/audio_backend.h"
#include "engine/audio/detail/live_sources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

AudioSystem::AudioSystem(AudioOutput output) {
    assert(Engine::instance && "No engine. Create the engine::Engine before the AudioSystem.");
    assert(!instance && "An audio system exists already. Only one engine::AudioSystem may live at a time.");

    std::string failure;
    if (output == AudioOutput::Device) backend_ = detail::MakeOpenALBackend(failure);
    silent_ = backend_ == nullptr;
    if (!backend_) {
        // From here on backend_ is never null, so the other methods use it unchecked.
        backend_ = detail::MakeNullBackend(output == AudioOutput::Null ? "null output" : "no sound device: " + failure);
    }
    description_ = backend_->Describe();
    if (output == AudioOutput::Device && silent_) Debug::LogWarning("Audio: " + description_);
    else Debug::Log("Audio: " + description_);

    // The volume is static and would otherwise carry over from an earlier audio system.
    AudioListener::volume = 1.0f;
    instance = this;
    Engine::instance->AddSystem(this);
}

AudioSystem::~AudioSystem() {
    if (Engine::instance) Engine::instance->RemoveSystem(this);
    // Must come before instance is cleared: DropVoices finds the backend through it.
    for (AudioSource* source : detail::LiveAudioSources()) source->DropVoices();
    instance = nullptr;
    backend_.reset();
}

void AudioSystem::FrameBegin() {
    // A source may stop (and so leave nothing to iterate over) but never be created or freed here.
    for (AudioSource* source : detail::LiveAudioSources()) source->Advance(Time::unscaledDeltaTime);
}

void AudioSystem::AfterLateUpdate() {
    backend_->SetMasterGain(AudioListener::volume);
    for (AudioSource* source : detail::LiveAudioSources()) source->SyncVoices();
}

void AudioSystem::ReleaseClip(std::uint64_t clipId) { backend_->ReleaseClip(clipId); }

}  // namespace engine
