// Output through OpenAL Soft on the default device.
//
// Every voice is a source relative to the listener with distance attenuation switched off: the
// front end has already worked out gain and direction (see spatial.h). Buffers are uploaded on a
// clip's first play and kept until the clip is freed.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/detail/audio_backend.h"
#include "engine/audio/detail/sound_library_log.h"

namespace engine::detail {
namespace {

constexpr size_t kMaxVoices = 64;  // well under OpenAL Soft's 255 mono sources

// Owns the device, the context, a pool of at most kMaxVoices sources and one buffer per uploaded
// clip. Sources are made when first needed and then reused; each use gets a new id, so an old id
// finds nothing.
class OpenALBackend final : public AudioBackend {
public:
    OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        deviceName_ = name ? name : "default device";
        // Acts on the current context, so the context must be made current before construction.
        alDistanceModel(AL_NONE);
    }

    ~OpenALBackend() override {
        // Sources go first because OpenAL refuses to delete a buffer still attached to one. The
        // context goes after both, as al calls need it, and the device last.
        for (Voice& v : voices_) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        }
        for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
        // Picks up what the library wrote while closing.
        DrainSoundLibraryMessages();
    }

    std::string Describe() const override { return "OpenAL Soft on '" + deviceName_ + "'"; }

    void SetMasterGain(float gain) override { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }

    VoiceId StartVoice(const AudioClip& clip, const VoiceParams& params, float offset) override {
        ALuint buffer = BufferOf(clip);
        Voice* voice = buffer ? FreeVoice() : nullptr;
        if (!voice) return 0;
        // Counting up before use keeps 0 free to mean no voice.
        voice->id = ++lastId_;
        voice->clipId = clip.id();
        alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice->source, AL_SOURCE_RELATIVE, AL_TRUE);
        // Gain, pitch and direction are set before playing, so the first samples are already
        // right.
        Apply(voice->source, params);
        // An offset at or past the end is refused by OpenAL; keep it inside the buffer.
        const float last = std::max(0.0f, clip.length() - 1.0f / static_cast<float>(clip.frequency()));
        // The latest start is one frame before the end: for 1 s at 8000 Hz, 0.999875 s.
        alSourcef(voice->source, AL_SEC_OFFSET, std::clamp(offset, 0.0f, last));
        alSourcePlay(voice->source);
        return voice->id;
    }

    void UpdateVoice(VoiceId id, const VoiceParams& params) override {
        if (Voice* v = Find(id)) Apply(v->source, params);
    }

    void SeekVoice(VoiceId id, float offset) override {
        if (Voice* v = Find(id)) alSourcef(v->source, AL_SEC_OFFSET, std::max(offset, 0.0f));
    }

    void PauseVoice(VoiceId id, bool paused) override {
        // Playing a paused source resumes it where it stopped.
        if (Voice* v = Find(id)) paused ? alSourcePause(v->source) : alSourcePlay(v->source);
    }

    void StopVoice(VoiceId id) override {
        if (Voice* v = Find(id)) Release(*v);
    }

    void ReleaseClip(std::uint64_t clipId) override {
        auto it = buffers_.find(clipId);
        if (it == buffers_.end()) return;
        // Voices let go of the buffer first, or OpenAL would refuse to delete it.
        for (Voice& v : voices_) {
            if (v.id && v.clipId == clipId) Release(v);
        }
        alDeleteBuffers(1, &it->second);
        buffers_.erase(it);
    }

private:
    struct Voice {
        ALuint source = 0;
        VoiceId id = 0;  // 0: free
        std::uint64_t clipId = 0;
    };

    static void Apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, p.gain);
        alSourcef(source, AL_PITCH, p.pitch);
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        // By default OpenAL does not spatialise stereo buffers, so the direction is heard only
        // with mono clips.
        alSource3f(source, AL_POSITION, p.direction.x, p.direction.y, p.direction.z);
    }

    ALuint BufferOf(const AudioClip& clip) {
        if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
        // Clears any older error, so the check below speaks only for alGenBuffers.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // data() may make a deferred clip's samples here, so a first play can take longer.
        alBufferData(buffer, format, clip.data().data(),
                     static_cast<ALsizei>(clip.data().size() * sizeof(std::int16_t)), clip.frequency());
        // On failure nothing is stored and the samples are kept, so the next play tries the upload
        // again.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_.emplace(clip.id(), buffer);
        clip.ReleaseSamples();  // OpenAL keeps its own copy
        return buffer;
    }

    // A voice that has run out still counts as taken until the front end stops it. The pointer is
    // good only until voices_ next grows.
    Voice* FreeVoice() {
        for (Voice& v : voices_) {
            if (!v.id) return &v;
        }
        if (voices_.size() >= kMaxVoices) return nullptr;
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return nullptr;
        voices_.push_back({source, 0, 0});
        return &voices_.back();
    }

    Voice* Find(VoiceId id) {
        // Free entries have id 0, so without this check an unknown voice would match one of them.
        if (!id) return nullptr;
        auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
        return it == voices_.end() ? nullptr : &*it;
    }

    // Returns the source to the pool rather than deleting it; detaching the buffer lets that
    // buffer be deleted later.
    static void Release(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.id = 0;
        v.clipId = 0;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    std::vector<Voice> voices_;
    std::unordered_map<std::uint64_t, ALuint> buffers_;
    VoiceId lastId_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenALBackend(std::string& failure) {
    // Must run before the device is opened, so that messages from opening it are caught.
    RouteSoundLibraryMessages();
    ALCdevice* device = alcOpenDevice(nullptr);
    // Drained before the check, so the library's messages are logged whether or not the device
    // opened.
    DrainSoundLibraryMessages();
    if (!device) {
        const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
        failure = std::string("OpenAL Soft could not open '") + (name ? name : "the default device") + "'";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        failure = "OpenAL Soft could not make a context on the device";
        return nullptr;
    }
    // The backend now owns both handles; the failure paths above release them themselves.
    return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace engine::detail
