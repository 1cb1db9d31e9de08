#include "assets/sounds/bank_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/log.h"

// The build's rendered bank, linked into the programs as these two symbols (see CMakeLists.txt).
// In a program without it (the bake tool) both weak symbols are null.
extern "C" {
extern const std::uint8_t primeval_sound_bank[] __attribute__((weak));
extern const std::uint8_t primeval_sound_bank_end[] __attribute__((weak));
}

namespace sound {
namespace {

constexpr char kMagic[4] = {'P', 'H', 'S', 'B'};
constexpr std::uint32_t kVersion = 1;

class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v) { for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i))); }
    void U32(std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i))); }
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> image) : image_(image) {}
    bool Has(size_t n) const { return image_.size() - at_ >= n; }
    size_t at() const { return at_; }
    std::uint8_t U8() { return image_[at_++]; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(U8() | U8() << 8); }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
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
    Writer w;
    w.Bytes(kMagic, 4);
    w.U32(kVersion);
    w.U32(static_cast<std::uint32_t>(clips.size()));
    for (const engine::AudioClipPtr& clip : clips) {
        w.U16(static_cast<std::uint16_t>(clip->name().size()));
        w.Bytes(clip->name().data(), clip->name().size());
        w.U8(static_cast<std::uint8_t>(clip->channels()));
        w.U32(static_cast<std::uint32_t>(clip->frequency()));
        w.U32(static_cast<std::uint32_t>(clip->samples()));
        for (std::int16_t s : clip->data()) w.U16(static_cast<std::uint16_t>(s));
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!f || std::fwrite(w.bytes.data(), 1, w.bytes.size(), f.get()) != w.bytes.size() || std::fflush(f.get()) != 0) {
        engine::Debug::LogError("sound bank: cannot write '" + file.string() + "'");
        return false;
    }
    return true;
}

std::vector<engine::AudioClipPtr> ReadBank(std::span<const std::uint8_t> image, const std::string& source) {
    Reader r(image);
    std::string clipName = "(header)";
    auto fail = [&](const std::string& what) {
        engine::Debug::LogError("sound bank " + source + ", byte " + std::to_string(r.at()) + ", clip " + clipName + ": " + what);
        return std::vector<engine::AudioClipPtr>{};
    };
    if (!r.Has(12) || std::memcmp(r.Take(4), kMagic, 4) != 0) return fail("not a sound bank");
    if (const std::uint32_t version = r.U32(); version != kVersion) return fail("version " + std::to_string(version) + ", expected 1");
    const std::uint32_t count = r.U32();
    std::vector<engine::AudioClipPtr> clips;
    for (std::uint32_t c = 0; c < count; ++c) {
        clipName = std::string("#").append(std::to_string(c + 1));
        if (!r.Has(2)) return fail("cut short before the name");
        const std::uint16_t nameLength = r.U16();
        if (!r.Has(nameLength + 9u)) return fail("cut short in the header");
        const auto* name = reinterpret_cast<const char*>(r.Take(nameLength));
        clipName = std::string("'").append(name, nameLength) + "'";
        const int channels = r.U8();
        const auto frequency = static_cast<int>(r.U32());
        const std::uint32_t frames = r.U32();
        const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channels);
        if (!r.Has(samples * 2)) return fail("cut short in the samples");
        std::vector<std::int16_t> pcm(samples);
        const std::uint8_t* p = r.Take(samples * 2);
        for (size_t i = 0; i < samples; ++i) pcm[i] = static_cast<std::int16_t>(p[2 * i] | p[2 * i + 1] << 8);
        engine::AudioClipPtr clip = engine::AudioClip::Create(std::string(name, nameLength), channels, frequency, std::move(pcm));
        if (!clip) return fail("unusable format");
        clips.push_back(std::move(clip));
    }
    if (r.Has(1)) return fail("bytes after the last clip");
    return clips;
}

}  // namespace sound
