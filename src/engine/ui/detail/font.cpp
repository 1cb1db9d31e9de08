/*
 * Loads TrueType faces and packs their glyphs into the atlas image as they are asked for. GetGlyph
 * answers from glyphs_ when it can; otherwise it places the bitmap at the pen, which moves right
 * along a row and then down to the next. When the rows run out, Grow doubles the height up to
 * kMaxHeight, and after that Clear empties everything.
 */
#include "engine/ui/detail/font.h"

#include <optional>

#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/platform/mapped_file.h"

namespace engine {

// `info` points into the mapped bytes, so the file has to stay open as long as the face is used.
struct FontAtlas::Face {
    std::optional<MappedFile> file;  // read in place: a run touches only the glyphs it draws
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {
constexpr const char* kNormalFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Style from bit 56, size from bit 32, code point below: size 24 and 'A' (0x41) give 0x1800000041
// under the style bits.
std::uint64_t GlyphKey(FontStyle style, int size, std::uint32_t cp) {
    return (static_cast<std::uint64_t>(style) << 56) | (static_cast<std::uint64_t>(size & 0xFFFF) << 32) | cp;
}
}  // namespace

FontAtlas::FontAtlas() : pixels_(static_cast<size_t>(kWidth) * kFirstHeight, 0) {}
FontAtlas::~FontAtlas() = default;

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    // A static initialiser runs once, so a font that failed to load is not tried again.
    static const bool loaded = [] {
        atlas.LoadFont(FontStyle::Normal, kNormalFont);
        atlas.LoadFont(FontStyle::Bold, kBoldFont);
        return true;
    }();
    (void)loaded;
    return atlas;
}

bool FontAtlas::LoadFont(FontStyle style, const std::string& path) {
    auto face = std::make_unique<Face>();
    std::string problem;
    face->file = MappedFile::Open(path, problem);
    const unsigned char* data = face->file ? face->file->bytes().data() : nullptr;
    if (!data || !stbtt_InitFont(&face->info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        if (problem.empty()) problem = "not a TrueType font";
        Debug::LogError("font " + path + " cannot be read (" + problem + "); its texts will not show");
        return false;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    faces_[static_cast<int>(style)] = std::move(face);
    return true;
}

FontAtlas::Face* FontAtlas::FaceFor(FontStyle style) const {
    Face* f = faces_[static_cast<int>(style)].get();
    // A style without a face is drawn with the one in slot 0; null means that is missing too.
    return f ? f : faces_[0].get();
}

float FontAtlas::Ascent(FontStyle style, int pixelSize) const {
    Face* f = FaceFor(style);
    return f ? f->ascent * stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize)) : 0.0f;
}

float FontAtlas::LineHeight(FontStyle style, int pixelSize) const {
    Face* f = FaceFor(style);
    // Without a face, lines still get a height, so layout does not collapse.
    if (!f) return static_cast<float>(pixelSize);
    float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
    // Descent is negative in stb_truetype, so subtracting it adds: (1900 + 500 + 0) * 16 / 2048 =
    // 18.75 pixels.
    return (f->ascent - f->descent + f->lineGap) * scale;
}

float FontAtlas::Kerning(FontStyle style, int pixelSize, std::uint32_t a, std::uint32_t b) const {
    Face* f = FaceFor(style);
    if (!f) return 0.0f;
    float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
    return stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(a), static_cast<int>(b)) * scale;
}

// Ends the life of every Glyph pointer handed out before. The height stays as grown.
void FontAtlas::Clear() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    dirty_ = true;
    ++generation_;
}

void FontAtlas::Grow() {
    // Always 0.5: row 128 of 256 has V 0.5, and in 512 rows the same row has V 0.25. U keeps its
    // value because the width is fixed.
    const float kept = static_cast<float>(height_) / static_cast<float>(height_ * 2);
    height_ *= 2;
    pixels_.resize(static_cast<size_t>(kWidth) * height_, 0);  // rows below: the old rows keep their place
    for (auto& [key, glyph] : glyphs_) {
        glyph.uvMin.y *= kept;
        glyph.uvMax.y *= kept;
    }
    dirty_ = true;
}

const Glyph* FontAtlas::GetGlyph(FontStyle style, int pixelSize, std::uint32_t codepoint) {
    Face* f = FaceFor(style);
    if (!f || pixelSize <= 0) return nullptr;
    // Done before the key is built, so all larger sizes share one entry.
    pixelSize = std::min(pixelSize, 256);
    std::uint64_t key = GlyphKey(style, pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
    // A code point the font lacks gives index 0, its missing-glyph shape.
    int glyphIndex = stbtt_FindGlyphIndex(&f->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f->info, glyphIndex, &advance, &bearing);
    int x0, y0, x1, y1;
    stbtt_GetGlyphBitmapBox(&f->info, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;

    // Glyphs are kept one texel apart. A row at y 1 with a tallest glyph of 20 puts the next row
    // at 22.
    if (penX_ + w + 1 >= kWidth) {  // next row
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    while (penY_ + h + 1 >= height_ && height_ < kMaxHeight) Grow();
    if (penY_ + h + 1 >= height_) {  // full: start over; callers ask again for what they need
        Clear();
    }
    Glyph g;
    g.advance = advance * scale;
    g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    // A space has no bitmap: it takes no room but is still stored for its advance.
    if (w > 0 && h > 0) {
        stbtt_MakeGlyphBitmap(&f->info, pixels_.data() + penY_ * kWidth + penX_, w, h, kWidth, scale, scale, glyphIndex);
        // Read after any Grow or Clear above, so the UVs fit the present height.
        const glm::vec2 size(kWidth, height_);
        g.uvMin = glm::vec2(penX_, penY_) / size;
        g.uvMax = glm::vec2(penX_ + w, penY_ + h) / size;
        penX_ += w + 1;
        rowHeight_ = std::max(rowHeight_, h);
        dirty_ = true;
    }
    // An unordered_map keeps its elements in place when it rehashes, so the pointer holds until
    // Clear.
    return &glyphs_.emplace(key, g).first->second;
}

// Needs i < s.size(), as the first byte is read unchecked.
std::uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits. For C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so C3 41 gives U+FFFD and then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace engine
