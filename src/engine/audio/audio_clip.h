// A sound held in memory: interleaved signed 16-bit PCM, mono or stereo.
//
// Clips are shared (sources, one-shots and the sound bank hold them by shared_ptr) and never
// change once made. A clip's device buffer is made on its first play and freed with the clip;
// the last reference must be dropped on the main thread.
//
// A deferred clip knows its format and length at once and makes its samples on the first
// data() (decoding a compressed stream, say); once the device holds them it drops them again
// (ReleaseSamples), so a run keeps only the samples of what it played, and a silent run none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

    // `make` must give `frames` x `channels` samples; fewer are padded with silence and more cut,
    // with an error line naming the clip. Null under the same rules as Create.
    using SampleMaker = std::function<std::vector<std::int16_t>()>;
    static std::shared_ptr<AudioClip> Deferred(std::string name, int channels, int frequency, int frames, SampleMaker make);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }               // frames per second
    int samples() const { return frames_; }                    // frames (samples per channel)
    float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }  // seconds
    // Interleaved samples; a deferred clip makes them here when it holds none. The reference
    // stays good until ReleaseSamples.
    const std::vector<std::int16_t>& data() const;
    bool deferred() const { return static_cast<bool>(make_); }
    // A deferred clip frees its samples (made again on the next data()); others keep theirs.
    // Called by the audio backend, on the main thread, once its buffer holds them.
    void ReleaseSamples() const;
    // Unique for the run; the audio backend keys its buffers by it.
    std::uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data);
    static const char* FormatFault(int channels, int frequency, size_t frames);

    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    mutable std::vector<std::int16_t> data_;
    SampleMaker make_;
    mutable std::mutex making_;
    std::uint64_t id_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
