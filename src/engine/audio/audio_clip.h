// A sound held in memory: interleaved signed 16-bit PCM, mono or stereo.
//
// Clips are shared (sources, one-shots and the sound bank hold them by shared_ptr) and never
// change once made. A clip's device buffer is made on its first play and freed with the clip;
// the last reference must be dropped on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Null (and an error line naming the clip) when channels is not 1 or 2, frequency is not
    // 8000..192000 Hz, or the sample count is not a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> interleaved);
    // The same from float samples in [-1, 1]; values outside are clipped.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, int frequency,
                                                const std::vector<float>& interleaved);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }               // frames per second
    int samples() const { return frames_; }                    // frames (samples per channel)
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }  // seconds
    const std::vector<std::int16_t>& data() const { return data_; }
    // Unique for the run; the audio backend keys its buffers by it.
    std::uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data);

    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    std::vector<std::int16_t> data_;
    std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
