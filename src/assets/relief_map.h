// Normal maps painted from height fields: the tangent-space normal of a tiling relief (the
// field wraps at its edges), RGB from the slope, alpha a value of the caller's (the lit
// shader reads it as gloss). Dinosaur hides and rifle furniture paint theirs this way.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

// `heights` and `alpha` are `width` x `height` rows, 0..1; `strength` is how far a unit step of
// height per texel tilts the normal. Returns RGBA8 rows.
std::vector<std::uint8_t> ReliefNormals(const std::vector<float>& heights, const std::vector<float>& alpha, int width, int height,
                                        float strength);

}  // namespace content
