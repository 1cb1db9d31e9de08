// Fonts for UI text: glyphs rasterised on demand with stb_truetype into one shared atlas, at the
// exact pixel size they are drawn at, so text stays crisp at every screen size.
//
// The atlas is a single-channel coverage image; `dirty()` says it changed since the last
// `ClearDirty()` (the UI uploads it then). It starts a quarter of its full height (a menu's text
// fits) and doubles when full, which moves every glyph's V coordinates; when full at its full
// height it is cleared and glyphs are made again as they are asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/text.h"

namespace engine {

struct Glyph {
    glm::vec2 uvMin{0}, uvMax{0};  // in the atlas
    glm::vec2 offset{0};           // from the pen position to the bitmap's upper-left, pixels, y down
    glm::vec2 size{0};             // bitmap size in pixels
    float advance = 0;             // pixels
};

class FontAtlas {
public:
    static constexpr int kWidth = 1024;  // pixels
    static constexpr int kFirstHeight = 256, kMaxHeight = 1024;

    // The game's fonts (DejaVu Sans and DejaVu Sans Bold). Loaded on first use; when a font file
    // cannot be read an error line is written once and text draws as nothing.
    static FontAtlas& Shared();

    bool LoadFont(FontStyle style, const std::string& path);
    const Glyph* GetGlyph(FontStyle style, int pixelSize, std::uint32_t codepoint);
    float LineHeight(FontStyle style, int pixelSize) const;  // ascent - descent + gap, pixels
    float Ascent(FontStyle style, int pixelSize) const;
    float Kerning(FontStyle style, int pixelSize, std::uint32_t a, std::uint32_t b) const;

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // kWidth x height() coverage
    int height() const { return height_; }
    bool dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }
    unsigned generation() const { return generation_; }  // grows when the atlas is cleared

    FontAtlas();
    ~FontAtlas();

private:
    struct Face;
    Face* FaceFor(FontStyle style) const;
    void Clear();
    void Grow();

    std::unique_ptr<Face> faces_[2];
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int height_ = kFirstHeight;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    bool dirty_ = true;
    unsigned generation_ = 0;
};

// Decodes one UTF-8 code point at `i`, moving `i` past it; bad bytes give U+FFFD.
std::uint32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine
