// The contract of an audio output. The front end (sources, listener, system) keeps every piece
// of state and the clock; a backend only makes what the front end says audible. Each backend is
// one file against this contract: OpenAL Soft (openal_backend.cpp) and silence (null_backend.cpp).
//
// All calls come from the main thread. A voice is one playing clip; ids are never reused within
// a run, and an id the backend does not know (0 included) is ignored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class AudioClip;
}

namespace engine::detail {

using VoiceId = std::uint64_t;

// What the front end has worked out for one voice.
struct VoiceParams {
    float gain = 1.0f;   // volume x distance attenuation, before the master volume [0, 1]
    float pitch = 1.0f;  // playback rate [Limit: > 0]
    bool loop = false;
    // Unit direction of the sound seen from the listener, in the listener's frame with the
    // backend's axes (+X right, +Y up, -Z ahead). Straight ahead for 2D sounds.
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // One line for the log: what plays the sound.
    virtual std::string Describe() const = 0;
    virtual void SetMasterGain(float gain) = 0;  // [0, 1]

    // Starts the clip `offset` seconds in. Returns 0 when no voice could be had (the sound is
    // then silent; the front end's state is unchanged).
    virtual VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params, float offset) = 0;
    virtual void UpdateVoice(VoiceId voice, const VoiceParams& params) = 0;
    virtual void SeekVoice(VoiceId voice, float offset) = 0;
    virtual void PauseVoice(VoiceId voice, bool paused) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    // The clip is going away; no voice plays it any longer.
    virtual void ReleaseClip(std::uint64_t clipId) = 0;
};

std::unique_ptr<AudioBackend> MakeNullBackend(std::string reason);
// Null when no output device can be opened; `failure` then says why.
std::unique_ptr<AudioBackend> MakeOpenALBackend(std::string& failure);

}  // namespace engine::detail
