// Textures made from RGBA8 pixels, referred to by handle. Materials, decals, particles and the
// 2D overlay all draw with them.
//
// Pixels are rows of width x 4 bytes, the first row the top of the picture; UV (0, 0) is that
// first pixel and v grows down the rows. The registry keeps a copy of the pixels, so textures
// can be made before any window exists; a backend uploads each on first use and after Update
// (and in the game's windowed run, the copy is freed then).
// A destroyed handle (or the empty one) draws as plain white.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct TextureHandle {
    std::uint32_t id = 0;  // 0: none; ids are never reused
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// Alpha8: one byte a texel, drawn as white with that alpha (a glyph atlas's coverage), a
// quarter of the memory of RGBA8 in the registry and in a software driver.
enum class TextureFormat { Rgba8, Alpha8 };

struct TextureOptions {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false;
    TextureFormat format = TextureFormat::Rgba8;
};

namespace Textures {

inline constexpr int kMaxSize = 8192;  // pixels per side

// `rgba` must hold width x height x 4 bytes (x 1 for Alpha8); a wrong size or a side outside 1..kMaxSize is an
// error line and returns the empty handle.
TextureHandle Create(int width, int height, std::span<const std::uint8_t> rgba, TextureOptions options = {});
// The same, taking over the pixels instead of copying them.
TextureHandle Adopt(int width, int height, std::vector<std::uint8_t>&& rgba, TextureOptions options = {});
// Pixels made when a backend first needs them (and again should a later backend need them after
// they were freed on upload): `source` gives width x height texels. For pictures that can be
// read back cheaply, so those not yet drawn hold no memory. A source that gives another size is
// an error line when it is called, and the texture draws white.
using PixelSource = std::function<std::vector<std::uint8_t>()>;
TextureHandle Deferred(int width, int height, PixelSource source, TextureOptions options = {});
// Replaces the pixels (same size); false and an error line otherwise.
bool Update(TextureHandle texture, std::span<const std::uint8_t> rgba);
void Destroy(TextureHandle texture);
bool IsValid(TextureHandle texture);
glm::ivec2 Size(TextureHandle texture);  // (0, 0) for an invalid handle

// [SECTION] for backends
struct Data {
    int width = 0;
    int height = 0;
    TextureOptions options;
    std::vector<std::uint8_t> pixels;
    unsigned version = 0;  // bumped by Update
    PixelSource source;    // a deferred texture's; pixels stay empty until WithPixels
};
const Data* Find(TextureHandle texture);
// Find, with a deferred texture's pixels made first (empty when its source failed).
const Data* WithPixels(TextureHandle texture);
// A run that draws through one backend for good (the game's window) lets it free each texture's
// pixels once it has them: a later backend would draw those textures white. Off by default.
void SetPixelsFreedOnUpload(bool on);
// Called by the backend once it holds the texture's pixels; frees them when the run allows it,
// and always for a deferred texture.
void Uploaded(TextureHandle texture);

}  // namespace Textures
}  // namespace engine
