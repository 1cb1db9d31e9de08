// The silent output: the front end keeps every state and clock, so there is nothing to do here.
#include "engine/audio/detail/audio_backend.h"

namespace engine::detail {
namespace {

class NullBackend final : public AudioBackend {
public:
    explicit NullBackend(std::string reason) : reason_(std::move(reason)) {}

    std::string Describe() const override { return "silent (" + reason_ + ")"; }
    void SetMasterGain(float) override {}
    VoiceId StartVoice(const AudioClip&, const VoiceParams&, float) override { return 0; }
    void UpdateVoice(VoiceId, const VoiceParams&) override {}
    void SeekVoice(VoiceId, float) override {}
    void PauseVoice(VoiceId, bool) override {}
    void StopVoice(VoiceId) override {}
    void ReleaseClip(std::uint64_t) override {}

private:
    std::string reason_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullBackend(std::string reason) {
    return std::make_unique<NullBackend>(std::move(reason));
}

}  // namespace engine::detail
