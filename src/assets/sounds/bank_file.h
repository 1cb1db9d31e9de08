// The sound bank as one file: what the build renders once and the programs carry, so that no
// clip has to be synthesized while the game starts.
//
// Layout, little-endian: "PHSB", u32 version (1), u32 clip count; then per clip u16 name length,
// the name's bytes, u8 channels, u32 frequency (Hz), u32 frames, and frames x channels signed
// 16-bit samples, interleaved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace sound {

// False (and an error line naming the file) when it cannot be written whole.
bool WriteBankFile(const std::vector<engine::AudioClipPtr>& clips, const std::filesystem::path& file);

// The bank the build rendered, as linked into this program; empty in a program without it.
std::span<const std::uint8_t> CarriedBank();

// The clips of a bank image, in file order. A malformed image is an error line naming `source`,
// the byte offset and the clip where reading stopped, and gives no clips at all.
std::vector<engine::AudioClipPtr> ReadBank(std::span<const std::uint8_t> image, const std::string& source);

}  // namespace sound
