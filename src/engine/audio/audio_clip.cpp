/*
 * Holds interleaved 16-bit samples, either handed over at creation or made on first use. Create
 * and Deferred check the format before constructing, and log an error and return null on a fault;
 * FromFloat converts its input and goes through Create. For a deferred clip, data() makes the
 * samples under a lock and ReleaseSamples drops them, after which the next data() makes them
 * again.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Atomic, so that clips created on different threads still get different ids.
std::atomic<std::uint64_t> g_nextClipId{1};
}  // namespace

// Divides by `channels`, so callers have to check the format first.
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

const char* AudioClip::FormatFault(int channels, int frequency, size_t frames) {
    if (channels != 1 && channels != 2) return "channels must be 1 or 2";
    if (frequency < 8000 || frequency > 192000) return "frequency must be 8000..192000 Hz";
    if (frames > static_cast<size_t>(INT32_MAX)) return "too many samples";
    return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> interleaved) {
    // The division happens before FormatFault sees the channel count, so zero and negative counts
    // are caught here.
    const char* fault = FormatFault(channels, frequency, channels > 0 ? interleaved.size() / static_cast<size_t>(channels) : 0);
    if (!fault && interleaved.size() % static_cast<size_t>(channels) != 0) fault = "sample count is not a whole number of frames";
    if (fault) {
        Debug::LogError("AudioClip '" + name + "': " + fault);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int channels, int frequency, int frames, SampleMaker make) {
    const char* fault = frames < 0 ? "negative length" : FormatFault(channels, frequency, static_cast<size_t>(frames));
    if (!fault && !make) fault = "nothing makes its samples";
    if (fault) {
        Debug::LogError("AudioClip '" + name + "': " + fault);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency, {}));
    // The constructor counted 0 frames from the empty data; the declared length takes its place
    // before any sample is made.
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<std::int16_t>& AudioClip::data() const {
    if (!make_) return data_;
    std::lock_guard hold(making_);
    const size_t samples = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    // Empty data means not made yet; a clip of zero length never calls its maker.
    if (data_.empty() && samples > 0) {
        data_ = make_();
        if (data_.size() != samples) {
            Debug::LogError("AudioClip '" + name_ + "': made " + std::to_string(data_.size()) + " samples, expected " + std::to_string(samples));
            // Cut or padded with silence, so the size agrees with the declared frames.
            data_.resize(samples, 0);
        }
    }
    return data_;
}

void AudioClip::ReleaseSamples() const {
    // Samples handed over at creation could not be made again, so they stay.
    if (!make_) return;
    std::lock_guard hold(making_);
    // The swap gives the memory back, which clear() would not. A reference obtained from data()
    // sees the vector emptied, so nobody may still be reading through one.
    std::vector<std::int16_t>().swap(data_);
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, int frequency,
                                                const std::vector<float>& interleaved) {
    std::vector<std::int16_t> pcm(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), pcm.begin(), [](float s) {
        // Clamp would let NaN through, and converting it to an integer is undefined.
        if (!(s == s)) s = 0.0f;  // NaN
        const float scaled = std::clamp(s, -1.0f, 1.0f) * 32767.0f;
        // The cast cuts toward zero, so half a unit is added first to round: 0.5 scales to 16383.5
        // and becomes 16384.
        return static_cast<std::int16_t>(scaled + (scaled >= 0.0f ? 0.5f : -0.5f));
    });
    return Create(std::move(name), channels, frequency, std::move(pcm));
}

}  // namespace engine
