/*
 * Writes a clip's samples behind a 44-byte header, with each number put out low byte first
 * whatever the machine's own byte order. Success is reported only once the stream's error flag and
 * the result of closing it have both been checked.
 */
#include "engine/audio/wav_file.h"

#include <cstdio>
#include <memory>

#include "engine/core/log.h"

namespace engine {
namespace {
void PutU32(std::FILE* f, std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}
void PutU16(std::FILE* f, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}
}  // namespace

bool SaveWav(const AudioClip& clip, const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "wb"), std::fclose);
    if (!f) {
        Debug::LogError("SaveWav: cannot write '" + file.string() + "'");
        return false;
    }
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.frequency());
    const auto bytes = static_cast<std::uint32_t>(clip.data().size() * 2);
    std::fwrite("RIFF", 1, 4, f.get());
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
    // samples.
    PutU32(f.get(), 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f.get());
    PutU32(f.get(), 16);
    PutU16(f.get(), 1);  // PCM
    PutU16(f.get(), channels);
    PutU32(f.get(), rate);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    PutU32(f.get(), rate * channels * 2);
    PutU16(f.get(), static_cast<std::uint16_t>(channels * 2));
    PutU16(f.get(), 16);
    std::fwrite("data", 1, 4, f.get());
    PutU32(f.get(), bytes);
    for (std::int16_t s : clip.data()) PutU16(f.get(), static_cast<std::uint16_t>(s));
    const bool failed = std::ferror(f.get()) != 0;
    // Closing flushes what is still buffered, so a full disk may show only here. release() keeps
    // the unique_ptr from closing the file a second time.
    if (std::fclose(f.release()) != 0 || failed) {
        Debug::LogError("SaveWav: write failed for '" + file.string() + "'");
        return false;
    }
    return true;
}

}  // namespace engine
