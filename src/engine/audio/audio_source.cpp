/*
 * Keeps each source's playback state and clock, and mirrors them to backend voices. Play, Pause
 * and the other calls change the state here and pass it on only while an audio system exists;
 * voice id 0 means no voice, and the clock then runs without one. Once a frame the system calls
 * Advance, which moves the clocks and ends finished sounds, and later SyncVoices, which sends
 * current gain, pitch and direction. Construction and destruction keep the shared list of sources
 * up to date.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/detail/audio_backend.h"
#include "engine/audio/detail/live_sources.h"
#include "engine/audio/detail/spatial.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
std::vector<AudioSource*>& LiveAudioSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace detail

detail::AudioBackend* AudioSource::Backend() {
    return AudioSystem::instance ? &AudioSystem::instance->backend() : nullptr;
}

AudioSource::AudioSource() { detail::LiveAudioSources().push_back(this); }

AudioSource::~AudioSource() {
    DropVoices();
    std::erase(detail::LiveAudioSources(), this);
}

// [SECTION] clip and playback

void AudioSource::SetClip(AudioClipPtr clip) {
    // The voice ends before clip_ lets go of the old clip, since that may be the last reference to
    // it.
    StopMainVoice();
    playing_ = paused_ = false;
    time_ = 0.0f;
    clip_ = std::move(clip);
}

bool AudioSource::CanPlay(const char* operation) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource.") + operation + ": '" + name() + "' is not active and enabled");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Debug::LogWarning("AudioSource.Play: '" + name() + "' has no clip");
        return;
    }
    // Only a sounding clip restarts: at 3 s, Play() while playing goes to 0, but Play() while
    // paused starts a new voice at 3 s.
    if (playing_ && !paused_) time_ = 0.0f;
    StopMainVoice();
    playing_ = true;
    paused_ = false;
    StartMainVoice();
}

void AudioSource::Stop() {
    StopMainVoice();
    playing_ = paused_ = false;
    time_ = 0.0f;
    for (OneShot& shot : oneShots_) {
        if (auto* backend = Backend()) backend->StopVoice(shot.voice);
    }
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (auto* backend = Backend()) backend->PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (auto* backend = Backend()) backend->PauseVoice(voice_, false);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Debug::LogWarning("AudioSource.PlayOneShot: no clip given on '" + name() + "'");
        return;
    }
    OneShot shot{std::move(clip), std::max(volumeScale, 0.0f), 0.0f, 0};
    if (auto* backend = Backend()) shot.voice = backend->StartVoice(*shot.clip, Params(shot.volumeScale), 0.0f);
    // Kept even when the voice is 0, so isPlaying() and the shot's end are the same without a
    // device.
    oneShots_.push_back(std::move(shot));
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

void AudioSource::SetTime(float seconds) {
    time_ = clip_ ? std::clamp(seconds, 0.0f, clip_->length()) : 0.0f;
    // NaN passes through std::clamp, as every comparison with it is false, and would then stay in
    // the clock.
    if (!(time_ == time_)) time_ = 0.0f;  // NaN
    if (auto* backend = Backend(); backend && voice_) backend->SeekVoice(voice_, time_);
}

// [SECTION] lifecycle

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

// [SECTION] voices and clocks

float AudioSource::EffectivePitch() const {
    // The lower bound is above 0, so a clock always moves forward and a non-looping clip does end.
    // NaN or infinity plays at normal rate.
    return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

detail::VoiceParams AudioSource::Params(float volumeScale) const {
    detail::SpatialInput where{transform()->position(), spatialBlend, minDistance, maxDistance};
    detail::SpatialMix mix = detail::Spatialize(detail::CurrentListenerPose(), where);
    detail::VoiceParams params;
    const float base = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // volumeScale may exceed 1, but the product may not: 0.5 x 1.5 x attenuation 0.8 gives 0.6,
    // while 1 x 2 x 0.8 is cut to 1.
    params.gain = std::clamp(base * volumeScale * mix.attenuation, 0.0f, 1.0f);
    params.pitch = EffectivePitch();
    params.direction = mix.direction;
    return params;
}

void AudioSource::StartMainVoice() {
    auto* backend = Backend();
    if (!backend) return;
    detail::VoiceParams params = Params(1.0f);
    params.loop = loop;
    voice_ = backend->StartVoice(*clip_, params, time_);
}

void AudioSource::StopMainVoice() {
    if (auto* backend = Backend(); backend && voice_) backend->StopVoice(voice_);
    voice_ = 0;
}

// Ends are decided by this clock, not by asking the backend. clip_ is not null while playing_ is
// true: Play() checks it and SetClip() clears the flag.
void AudioSource::Advance(float seconds) {
    const float step = std::max(seconds, 0.0f) * EffectivePitch();
    if (playing_ && !paused_) {
        time_ += step;
        const float length = clip_->length();
        if (time_ >= length) {
            if (loop && length > 0.0f) {
                // Keeps the overshoot so loops do not drift: length 2 s, time 1.9 s and step 0.3 s
                // give 0.2 s, not 0.
                time_ = std::fmod(time_, length);
            } else {
                StopMainVoice();
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    auto* backend = Backend();
    // One-shots move on even while the main clip is paused, at this source's pitch.
    std::erase_if(oneShots_, [&](OneShot& shot) {
        shot.time += step;
        if (shot.time < shot.clip->length()) return false;
        if (backend) backend->StopVoice(shot.voice);
        return true;
    });
}

void AudioSource::SyncVoices() {
    auto* backend = Backend();
    if (!backend) return;
    if (voice_ && !paused_) {
        detail::VoiceParams params = Params(1.0f);
        params.loop = loop;
        backend->UpdateVoice(voice_, params);
    }
    for (const OneShot& shot : oneShots_) {
        if (shot.voice) backend->UpdateVoice(shot.voice, Params(shot.volumeScale));
    }
}

// Unlike Stop(), leaves playing_, time_ and the one-shots as they are. The ids are zeroed because
// they mean nothing to another backend.
void AudioSource::DropVoices() {
    if (auto* backend = Backend()) {
        backend->StopVoice(voice_);
        for (const OneShot& shot : oneShots_) backend->StopVoice(shot.voice);
    }
    voice_ = 0;
    for (OneShot& shot : oneShots_) shot.voice = 0;
}

}  // namespace engine
