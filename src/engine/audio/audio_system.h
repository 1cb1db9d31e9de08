// The audio module's frame driver and its output.
//
// Create one after the engine and before any scene loads (the program does this once); it
// registers with Engine::instance and unregisters when destroyed. It writes exactly one log line
// saying what plays the sound. AudioOutput::Null (headless runs, tests) and a machine with no
// sound device both give silence with the very same state and clocks, so game logic runs alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace engine {

namespace detail {
class AudioBackend;
}

enum class AudioOutput {
    Device,  // the default device through OpenAL Soft; silence when there is none
    Null,    // silence by choice
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(AudioOutput output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static inline AudioSystem* instance = nullptr;

    // True when nothing is audible (null output, or no device could be opened).
    bool silent() const { return silent_; }
    // What plays the sound, as logged.
    const std::string& description() const { return description_; }

    void FrameBegin() override;       // clocks move by the frame's real time
    void AfterLateUpdate() override;  // master volume, listener and 3D placement follow the scene

    // A clip is being freed; its device buffer goes with it.
    void ReleaseClip(std::uint64_t clipId);

private:
    friend class AudioSource;
    detail::AudioBackend& backend() { return *backend_; }

    std::unique_ptr<detail::AudioBackend> backend_;
    std::string description_;
    bool silent_ = true;
};

}  // namespace engine
