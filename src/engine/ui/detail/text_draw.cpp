// Text layout and glyph quads.
#include <cmath>
#include <string_view>

#include "engine/ui/detail/font.h"
#include "engine/ui/detail/ui_draw.h"

namespace engine {

namespace {

// The range leaves out the newline or space the line was broken at, and indexes the same string
// that EmitGlyphs later walks, so the text must not change in between.
struct Line {
    size_t begin, end;  // byte range
    float width;        // pixels
};

// Measures with the same rules EmitGlyphs uses to move its pen: kerning against the previous code
// point, then the glyph's advance. A code point without a glyph adds no advance but still becomes
// prev. Change both together, or centred and right-aligned lines shift.
float Advance(FontAtlas& atlas, FontStyle style, int px, std::string_view s, size_t begin, size_t end) {
    float w = 0;
    std::uint32_t prev = 0;
    // NextCodepoint moves i past the bytes it reads, so the loop has no increment of its own.
    for (size_t i = begin; i < end;) {
        std::uint32_t cp = NextCodepoint(s, i);
        if (prev) w += atlas.Kerning(style, px, prev, cp);
        if (const Glyph* g = atlas.GetGlyph(style, px, cp)) w += g->advance;
        prev = cp;
    }
    return w;
}

// Breaks at '\n' and, when wrapping, at the last space that keeps a line within maxWidth.
std::vector<Line> BreakLines(FontAtlas& atlas, FontStyle style, int px, std::string_view s, bool wrap, float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0;
    // The test includes s.size() so that a trailing newline still gives an empty last line: "a\n"
    // yields the ranges 0..1 and 2..2.
    while (start <= s.size()) {
        size_t hardEnd = s.find('\n', start);
        if (hardEnd == std::string_view::npos) hardEnd = s.size();
        size_t lineStart = start;
        while (true) {
            float width = Advance(atlas, style, px, s, lineStart, hardEnd);
            // A piece of one byte or none is taken however wide it is, which ends the loop even
            // when maxWidth is zero or negative.
            if (!wrap || width <= maxWidth || hardEnd - lineStart <= 1) {
                lines.push_back({lineStart, hardEnd, width});
                break;
            }
            // Longest prefix ending before a space that fits.
            size_t cut = std::string_view::npos;
            // Each prefix is measured afresh from lineStart, and the search stops at the first one
            // too wide, which relies on width growing with length.
            for (size_t sp = s.find(' ', lineStart); sp != std::string_view::npos && sp < hardEnd; sp = s.find(' ', sp + 1)) {
                if (Advance(atlas, style, px, s, lineStart, sp) > maxWidth) break;
                cut = sp;
            }
            // A cut at lineStart would only yield an empty line before a leading space, so it
            // counts as no cut. If three letters fit, "abcdef gh" finds its first space at 6 too
            // wide, emits 0..6 whole and goes on with "gh" at 7.
            if (cut == std::string_view::npos || cut == lineStart) {  // one long word: let it overflow
                size_t sp = s.find(' ', lineStart + 1);
                cut = (sp == std::string_view::npos || sp >= hardEnd) ? hardEnd : sp;
                if (cut == hardEnd) {
                    lines.push_back({lineStart, hardEnd, width});
                    break;
                }
            }
            lines.push_back({lineStart, cut, Advance(atlas, style, px, s, lineStart, cut)});
            // Skips the space at the cut. Since cut is below hardEnd here, lineStart never passes
            // hardEnd and the unsigned subtraction above cannot wrap around.
            lineStart = cut + 1;
        }
        start = hardEnd + 1;
    }
    return lines;
}

void EmitGlyphs(FontAtlas& atlas, const Text& t, int px, const std::vector<Line>& lines, glm::vec2 offsetPx,
                const glm::vec4& color, float scale, const Rect* clip, UiDrawList& out) {
    const RectTransform& rt = *t.rectTransform();
    const Rect& r = rt.rect();
    std::string_view s = t.text;
    float lineHeight = atlas.LineHeight(t.fontStyle, px) * t.lineSpacing;
    float ascent = atlas.Ascent(t.fontStyle, px);
    float blockHeight = lineHeight * static_cast<float>(lines.size());
    float rectW = r.width * scale, rectH = r.height * scale;
    // The alignment value counts columns within rows, so the enum's order matters: 5 gives row 1
    // and column 2, centred vertically and flush right.
    int row = static_cast<int>(t.alignment) / 3, col = static_cast<int>(t.alignment) % 3;
    // Top of the text block, in pixels from the rect's top edge (y down).
    float top = row == 0 ? 0.0f : row == 1 ? (rectH - blockHeight) * 0.5f : rectH - blockHeight;
    // Whole pixels keep glyphs crisp when the element is not scaled or turned.
    glm::mat3 m = rt.localToCanvas();
    bool axisAligned = std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f && std::abs(m[0][0] - 1) < 1e-5f &&
                       std::abs(m[1][1] - 1) < 1e-5f;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = col == 0 ? 0.0f : col == 1 ? (rectW - line.width) * 0.5f : rectW - line.width;
        float baseline = top + ascent + lineHeight * static_cast<float>(li);
        // offsetPx has y up while the baseline counts down from the top, hence the minus sign
        // below.
        x = std::round(x + offsetPx.x);
        baseline = std::round(baseline - offsetPx.y);
        std::uint32_t prev = 0;
        for (size_t i = line.begin; i < line.end;) {
            std::uint32_t cp = NextCodepoint(s, i);
            if (prev) x += atlas.Kerning(t.fontStyle, px, prev, cp);
            prev = cp;
            const Glyph* found = atlas.GetGlyph(t.fontStyle, px, cp);
            // prev is already set at this point, so a missing glyph affects the next kerning pair
            // just as it does in Advance.
            if (!found) continue;
            Glyph g = *found;
            if (g.size.x > 0 && g.size.y > 0) {
                // Only the drawn position is rounded; x keeps its fraction, so rounding errors
                // don't add up along the line.
                float gx = std::round(x) + g.offset.x;
                float gy = baseline + g.offset.y;  // top edge, pixels down from the rect top
                // Pixel box -> element-local canvas units (y up from the rect's lower-left).
                auto local = [&](float px_, float py_) { return glm::vec2(r.x + px_ / scale, r.y + (rectH - py_) / scale); };
                glm::vec2 corners[4] = {local(gx, gy + g.size.y), local(gx + g.size.x, gy + g.size.y), local(gx + g.size.x, gy),
                                        local(gx, gy)};
                // Listed in the order of corners, lower-left first. The lower corners take uvMax.y
                // because v runs down the texture.
                glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
                UiVertex q[4];
                for (int k = 0; k < 4; ++k) {
                    glm::vec2 p = rt.CanvasPoint(corners[k]) * scale;
                    // The rect itself may start at a fraction of a pixel, so the corners are
                    // rounded again after the mapping to the screen.
                    if (axisAligned) p = glm::round(p);
                    q[k] = {p, uvs[k], color};
                }
                out.AddQuad(q, kFontAtlasTexture, clip);
            }
            x += g.advance;
        }
    }
}

}  // namespace

void AppendText(const Text& t, float scale, float alpha, const Rect* clip, UiDrawList& out) {
    if (t.text.empty() || !t.rectTransform()) return;
    glm::vec4 color = t.color * t.stateTint;
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    FontAtlas& atlas = FontAtlas::Shared();
    // Glyphs are requested at their final screen size, not scaled up later: font size 24 at scale
    // 1.5 asks for 36 pixels.
    int px = std::max(1, static_cast<int>(std::lround(t.fontSize * scale)));
    std::vector<Line> lines = BreakLines(atlas, t.fontStyle, px, t.text, t.wrap, t.rectTransform()->rect().width * scale);
    glm::vec4 effect = t.effectColor;
    // color.a already holds the tint and group alpha, so the effect fades with its text: 0.5 under
    // text at 0.5 draws at 0.25.
    effect.a *= color.a;
    float d = std::max(1.0f, t.effectDistance * scale);
    if (t.outline) {
        // The effect copies go out before the text so that they lie beneath it. With both flags
        // set, outline wins and no shadow is drawn.
        const glm::vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        for (glm::vec2 dir : dirs) EmitGlyphs(atlas, t, px, lines, dir * d, effect, scale, clip, out);
    } else if (t.shadow) {
        EmitGlyphs(atlas, t, px, lines, glm::vec2(d, -d), effect, scale, clip, out);
    }
    EmitGlyphs(atlas, t, px, lines, glm::vec2(0), color, scale, clip, out);
}

}  // namespace engine
