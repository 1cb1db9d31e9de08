#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(data.size()) / channels),
      data_(std::move(data)),
      id_(g_nextClipId++) {}

AudioClip::~AudioClip() {
    if (AudioSystem::instance) AudioSystem::instance->ReleaseClip(id_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> interleaved) {
    const char* fault = nullptr;
    if (channels != 1 && channels != 2) fault = "channels must be 1 or 2";
    else if (frequency < 8000 || frequency > 192000) fault = "frequency must be 8000..192000 Hz";
    else if (interleaved.size() % static_cast<size_t>(channels) != 0) fault = "sample count is not a whole number of frames";
    else if (interleaved.size() / static_cast<size_t>(channels) > static_cast<size_t>(INT32_MAX)) fault = "too many samples";
    if (fault) {
        Debug::LogError("AudioClip '" + name + "': " + fault);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int frequency,
                                                const std::vector<float>& interleaved) {
    std::vector<std::int16_t> pcm(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), pcm.begin(), [](float s) {
        if (!(s == s)) s = 0.0f;  // NaN
        const float scaled = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
        return static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
    });
    return Create(std::move(name), channels, frequency, std::move(pcm));
}

}  // namespace engine
