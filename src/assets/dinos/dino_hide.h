// The tiling textures of a dinosaur's hide: a grey detail multiplied into the skin's vertex
// colours (1 on a scale's crown, darker in the grooves) and a normal map whose alpha is the
// gloss (crowns shine, grooves are dull). Both are mipmapped and wrap; the texel at UV (0, 0) is
// a flat crown, which is where the body's rigid parts sample them.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/dinos/dino_kinds.h"
#include "engine/render/texture.h"

namespace content {

struct HideTextures {
    engine::TextureHandle detail;  // multiplied into the colour (the material's main texture)
    engine::TextureHandle normal;  // tangent-space normals, gloss in alpha
    float tilesAlong = 1.0f;       // tiles per body length, so every species reads its hide alike
    float brightness = 1.0f;       // the material colour that keeps the skin's mean colour as painted
};

constexpr int kHideTextureSize = 256;

// Made on first use and kept for the run; safe to call from any thread.
const HideTextures& HideTexturesFor(SkinHide hide);

// [SECTION] the pictures behind the textures (tests read them)
struct HidePixels {
    std::vector<std::uint8_t> detail, normal;  // kHideTextureSize squared, RGBA8 rows
};
HidePixels PaintHide(SkinHide hide);

}  // namespace content
