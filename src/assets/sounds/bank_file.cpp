/*
 * Packs audio clips into one binary image and turns such an image back into clips. Writing encodes
 * the clips in parallel, lays out the headers and then the streams in memory, and opens the file
 * only once that has worked. Reading has two steps: ReadBankIndex checks the layout and hands out
 * views into the image without decoding, and DecodeClip turns one entry into samples. ReadBank
 * runs both for a whole image. The image must stay in memory as long as index entries made from it
 * are in use.
 */
#include "assets/sounds/bank_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <cstring>
#include <memory>

#include "assets/sounds/vorbis_stream.h"
#include "engine/core/log.h"
#include "engine/core/parallel.h"

// The build's rendered bank, linked into the programs as these two symbols (see CMakeLists.txt).
// In a program without it (the bake tool) both weak symbols are null.
extern "C" {
// Weak, so a program still links when nothing defines them; their addresses are then null, which
// CarriedBank tests.
extern const std::uint8_t primeval_sound_bank[] __attribute__((weak));
extern const std::uint8_t primeval_sound_bank_end[] __attribute__((weak));
}

namespace sound {
namespace {

constexpr char kMagic[4] = {'P', 'H', 'S', 'B'};
// Version 3 puts every clip's header before the first stream, so reading the index touches the
// bank's first pages only, not a page (and its read-ahead) in front of every stream.
constexpr std::uint32_t kVersion = 3;
// Transparent for these sounds (decoded loudness within 0.5 dB, each octave's within 1 dB) at
// about an eighth of the PCM's size.
constexpr float kVorbisQuality = 0.5f;

class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    // Low byte first by shifting, so the file is the same whatever the machine's byte order:
    // 0x0102 is written as 02 01.
    void U16(std::uint16_t v) { for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i))); }
    void U32(std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i))); }
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    std::vector<std::uint8_t> bytes;
};

// A cursor over the image that does no bounds checks when it reads: call Has for the bytes needed
// before U8, U16, U32 or Take.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> image) : image_(image) {}
    // Subtracting from the size instead of adding to at_ keeps a huge n from overflowing. It
    // relies on at_ never passing the end, which holds while each read is preceded by a Has.
    bool Has(size_t n) const { return image_.size() - at_ >= n; }
    size_t at() const { return at_; }
    std::uint8_t U8() { return image_[at_++]; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | U8() << 8); }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    // Returns a pointer into the image, not a copy.
    const std::uint8_t* Take(size_t n) {
        const std::uint8_t* p = image_.data() + at_;
        at_ += n;
        return p;
    }

private:
    std::span<const std::uint8_t> image_;
    size_t at_ = 0;
};

}  // namespace

std::span<const std::uint8_t> CarriedBank() {
    if (primeval_sound_bank == nullptr || primeval_sound_bank_end == nullptr) return {};
    return {primeval_sound_bank, primeval_sound_bank_end};
}

bool WriteBankFile(const std::vector<engine::AudioClipPtr>& clips, const std::filesystem::path& file) {
    std::vector<std::vector<std::uint8_t>> streams(clips.size());
    // Each job writes only its own, already allocated slot, so the jobs need no lock and the order
    // of the clips is kept.
    engine::ParallelFor(clips.size(), [&](size_t i) {
        const engine::AudioClip& clip = *clips[i];
        streams[i] = EncodeVorbis(clip.data(), clip.channels(), clip.frequency(), kVorbisQuality, static_cast<int>(i + 1));
    });
    Writer w;
    w.Bytes(kMagic, 4);
    w.U32(kVersion);
    w.U32(static_cast<std::uint32_t>(clips.size()));
    for (size_t i = 0; i < clips.size(); ++i) {
        const engine::AudioClip& clip = *clips[i];
        // An empty stream means the encoding failed. Returning here, before the file is opened,
        // leaves a file already at that path as it was.
        if (streams[i].empty()) {
            engine::Debug::LogError("sound bank: cannot encode '" + clip.name() + "' for '" + file.string() + "'");
            return false;
        }
        w.U16(static_cast<std::uint16_t>(clip.name().size()));
        w.Bytes(clip.name().data(), clip.name().size());
        w.U8(static_cast<std::uint8_t>(clip.channels()));
        w.U32(static_cast<std::uint32_t>(clip.frequency()));
        w.U32(static_cast<std::uint32_t>(clip.samples()));
        w.U32(static_cast<std::uint32_t>(streams[i].size()));
    }
    // Same order as the headers: no offsets are stored, so the reader finds each stream by adding
    // up the lengths before it.
    for (const std::vector<std::uint8_t>& stream : streams) w.Bytes(stream.data(), stream.size());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "wb"), std::fclose);
    // fwrite may only have filled the stdio buffer; the flush brings out errors such as a full
    // disk while they can still be reported.
    if (!f || std::fwrite(w.bytes.data(), 1, w.bytes.size(), f.get()) != w.bytes.size() || std::fflush(f.get()) != 0) {
        engine::Debug::LogError("sound bank: cannot write '" + file.string() + "'");
        return false;
    }
    return true;
}

std::vector<BankClip> ReadBankIndex(std::span<const std::uint8_t> image, const std::string& source) {
    Reader r(image);
    std::string clipName = "(header)";
    // Reports the reader's position and the clip being read, so clipName has to be kept current as
    // the loops advance.
    auto fail = [&](const std::string& what) {
        engine::Debug::LogError("sound bank " + source + ", byte " + std::to_string(r.at()) + ", clip " + clipName + ": " + what);
        return std::vector<BankClip>{};
    };
    // The 12 bytes are the magic, version and clip count, so the two U32 reads that follow need no
    // check of their own.
    if (!r.Has(12) || std::memcmp(r.Take(4), kMagic, 4) != 0) return fail("not a sound bank");
    if (const std::uint32_t version = r.U32(); version != kVersion)
        return fail("version " + std::to_string(version) + ", expected " + std::to_string(kVersion));
    const std::uint32_t count = r.U32();
    // Grown one header at a time and not reserved from count, so a wrong count ends in a cut short
    // error, not in a huge allocation.
    std::vector<BankClip> clips;
    std::vector<std::uint32_t> lengths;
    for (std::uint32_t c = 0; c < count; ++c) {
        // Until the name has been read, errors can only give the clip's number, counted from 1.
        clipName = std::string("#").append(std::to_string(c + 1));
        if (!r.Has(2)) return fail("cut short before the name");
        const std::uint16_t nameLength = r.U16();
        // 13 is the fixed part after the name: 1 byte of channels and three 4-byte fields. A
        // 5-byte name thus needs 18 more bytes.
        if (!r.Has(nameLength + 13u)) return fail("cut short in the header");
        BankClip clip;
        clip.name.assign(reinterpret_cast<const char*>(r.Take(nameLength)), nameLength);
        clipName = std::string("'").append(clip.name).append("'");
        clip.channels = r.U8();
        clip.frequency = static_cast<int>(r.U32());
        clip.frames = r.U32();
        lengths.push_back(r.U32());
        clips.push_back(std::move(clip));
    }
    // The streams begin where the last header ends, so they can be placed only now. With headers
    // ending at byte 60 and lengths of 100 and 50, the streams start at 60 and 160 and the image
    // must end at 210.
    for (size_t c = 0; c < clips.size(); ++c) {
        clipName = std::string("'").append(clips[c].name).append("'");
        if (!r.Has(lengths[c])) return fail("cut short in the samples");
        clips[c].stream = {r.Take(lengths[c]), lengths[c]};
    }
    if (r.Has(1)) return fail("bytes after the last clip");
    return clips;
}

engine::AudioClipPtr DecodeClip(const BankClip& clip, const std::string& source) {
    auto fail = [&](const std::string& what) {
        engine::Debug::LogError("sound bank " + source + ", clip '" + clip.name + "': " + what);
        return engine::AudioClipPtr{};
    };
    std::string error;
    std::optional<DecodedPcm> pcm = DecodeVorbis(clip.stream, error);
    if (!pcm) return fail(error);
    // The sample count below is worked out from the header's channels, so the two must agree
    // before it is used.
    if (pcm->channels != clip.channels || pcm->frequency != clip.frequency)
        return fail("the stream is " + std::to_string(pcm->channels) + " channels at " + std::to_string(pcm->frequency) + " Hz, the header says " +
                    std::to_string(clip.channels) + " at " + std::to_string(clip.frequency));
    const size_t samples = static_cast<size_t>(clip.frames) * static_cast<size_t>(clip.channels);
    if (pcm->interleaved.size() < samples)
        return fail("the stream holds " + std::to_string(pcm->interleaved.size() / static_cast<size_t>(clip.channels)) + " frames, the header says " +
                    std::to_string(clip.frames));
    // The stream may decode to more frames than were put in; cutting to the header's count
    // restores the clip's exact length.
    pcm->interleaved.resize(samples);
    engine::AudioClipPtr decoded = engine::AudioClip::Create(clip.name, clip.channels, clip.frequency, std::move(pcm->interleaved));
    return decoded ? decoded : fail("unusable format");
}

std::vector<engine::AudioClipPtr> ReadBank(std::span<const std::uint8_t> image, const std::string& source) {
    const std::vector<BankClip> index = ReadBankIndex(image, source);
    // A failed clip leaves its slot null, and its error is logged by DecodeClip. The slots are
    // checked after all jobs have finished, so one run reports every bad clip, and a single one
    // empties the result.
    std::vector<engine::AudioClipPtr> clips(index.size());
    engine::ParallelFor(index.size(), [&](size_t i) { clips[i] = DecodeClip(index[i], source); });
    if (std::any_of(clips.begin(), clips.end(), [](const engine::AudioClipPtr& c) { return c == nullptr; })) return {};
    return clips;
}

}  // namespace sound
