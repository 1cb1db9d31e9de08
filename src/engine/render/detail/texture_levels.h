// Which mip levels of a picture a draw can sample, and the levels below the full picture made
// on the CPU, so an interface picture drawn at a quarter of its size (a 256-texel button shown
// 68 pixels wide) keeps only the levels trilinear filtering reads: a sixteenth of its memory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/overlay.h"

namespace engine::detail {

// The finest mip level GL's filtering samples for these triangles of a picture of `size`
// texels: floor(log2) of the most texels one pixel step spans, 0 for a picture shown at or
// above its size. kNoLevel when no triangle covers a pixel.
inline constexpr int kNoLevel = 1 << 20;
int FinestSampledLevel(std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices, glm::ivec2 size);

// RGBA pixels at the next mip level (each side halved, at least 1), by a 2x2 box like
// glGenerateMipmap's.
std::vector<std::uint8_t> HalvedRgba(std::span<const std::uint8_t> rgba, int& width, int& height);

}  // namespace engine::detail
