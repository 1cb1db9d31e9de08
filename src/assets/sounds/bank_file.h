// The sound bank as one file: what the build renders once and the programs carry, so that no
// clip has to be synthesized while the game starts. Each clip is an Ogg Vorbis stream, decoded
// when the clip is first wanted.
//
// Layout, little-endian: "PHSB", u32 version (3), u32 clip count; then per clip u16 name length,
// the name's bytes, u8 channels, u32 frequency (Hz), u32 frames and u32 stream length in bytes;
// then the clips' Ogg Vorbis streams, in the same order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sound {

// One clip of a bank image, not decoded yet. `stream` points into the image.
struct BankClip {
    std::string name;
    int channels = 0;
    int frequency = 0;
    std::uint32_t frames = 0;
    std::span<const std::uint8_t> stream;
};

// False (and an error line naming the file) when it cannot be written whole. Encoding runs on
// all cores.
bool WriteBankFile(const std::vector<engine::AudioClipPtr>& clips, const std::filesystem::path& file);

// The bank the build rendered, as linked into this program; empty in a program without it.
std::span<const std::uint8_t> CarriedBank();

// The clips of a bank image, in file order, undecoded. A malformed image is an error line
// naming `source`, the byte offset and the clip where reading stopped, and gives no clips.
std::vector<BankClip> ReadBankIndex(std::span<const std::uint8_t> image, const std::string& source);
// The clip's samples; null and an error line naming `source` and the clip when its stream does
// not decode to what its header says.
engine::AudioClipPtr DecodeClip(const BankClip& clip, const std::string& source);
// Every clip of a bank image, decoded; no clips at all when any part is malformed.
std::vector<engine::AudioClipPtr> ReadBank(std::span<const std::uint8_t> image, const std::string& source);

}  // namespace sound
