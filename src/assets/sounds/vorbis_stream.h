// Interleaved 16-bit PCM to and from an Ogg Vorbis stream in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sound {

// Variable bit rate at `quality` (-0.1 .. 1, libvorbis's scale); the same input gives the same
// bytes (`serial` names the logical stream). Empty when the encoder refuses the format.
std::vector<std::uint8_t> EncodeVorbis(std::span<const std::int16_t> interleaved, int channels, int frequency, float quality,
                                       int serial);

struct DecodedPcm {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> interleaved;
};
// Nullopt with `error` set when the bytes are not a whole, readable stream.
std::optional<DecodedPcm> DecodeVorbis(std::span<const std::uint8_t> stream, std::string& error);

}  // namespace sound
