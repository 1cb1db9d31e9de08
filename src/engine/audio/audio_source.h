// A sound player on a scene object: one main clip with a clock, plus fire-and-forget one-shots.
//
// The clock is the front end's own and is the same with or without a sound device: a playing
// source's time advances by each frame's real (unscaled) seconds times its pitch, so a pause of
// the game clock (time scale 0) does not stop sound. A non-looping clip ends once its length has
// passed at its pitch: isPlaying() turns false and time() returns to 0.
//
//   Play()        from 0 when the main clip is sounding; otherwise from time() (0 after Stop or
//                 the end, or what SetTime or Pause left)
//   Stop()        main clip and one-shots; time 0
//   Pause()       main clip only; time kept; UnPause() or Play() continues
//   PlayOneShot   the clip once over whatever plays, at this source's pitch and position and
//                 volume x volumeScale; leaves clip() and time() alone
//
// Playing needs the source to be active and enabled (otherwise a warning and nothing); becoming
// inactive or disabled stops it, and playOnAwake plays it each time it becomes active and enabled.
// The clocks run only while an AudioSystem exists.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

namespace detail {
using VoiceId = std::uint64_t;
struct VoiceParams;
class AudioBackend;
}  // namespace detail

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // [SECTION] settings, read when a sound starts and again after every frame
    float volume = 1.0f;          // [0, 1]
    float pitch = 1.0f;           // playback rate, clamped to [kMinPitch, kMaxPitch] when used
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.0f;    // 0: 2D, heard as is; 1: 3D, at this object's position
    float minDistance = 1.0f;     // scene units; full volume within, then minDistance / distance
    float maxDistance = 500.0f;   // scene units; attenuation stops growing beyond

    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

    // [SECTION] clip and playback
    const AudioClipPtr& clip() const { return clip_; }
    // Stops the main clip and sets time to 0 (one-shots go on).
    void SetClip(AudioClipPtr clip);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // The main clip plays (not paused) or any one-shot is still sounding.
    bool isPlaying() const;
    // Playback position of the main clip, seconds of clip time [0, clip length].
    float time() const { return time_; }
    // Clamped to [0, clip length]; seeks when playing. 0 without a clip.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct OneShot {
        AudioClipPtr clip;
        float volumeScale;
        float time;  // seconds of clip time
        detail::VoiceId voice;
    };

    static detail::AudioBackend* Backend();  // null while no audio system exists
    bool CanPlay(const char* operation) const;
    float EffectivePitch() const;
    detail::VoiceParams Params(float volumeScale) const;
    void StartMainVoice();
    void StopMainVoice();
    // Called by the audio system: clocks forward by `seconds` of real time; voice settings.
    void Advance(float seconds);
    void SyncVoices();
    void DropVoices();  // the output is going away

    AudioClipPtr clip_;
    float time_ = 0.0f;
    bool playing_ = false;  // main clip started and not stopped or ended (true while paused)
    bool paused_ = false;
    detail::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
