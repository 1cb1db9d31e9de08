/*
 * Turns icon glyphs into bitmaps and paints the coin and the rating star in full colour. MakeIcon
 * takes its shape from IconGlyph and lays a white fill over a dark shadow, while the coin and the
 * star build depth from stacked gradients. Every painter works in grid units scaled by SetView,
 * and draws from back to front, ending with Finish.
 */
#include "assets/ui_art/icons.h"

#include <algorithm>
#include <cassert>

#include "assets/ui_art/painter.h"

namespace content::ui_art {

std::string_view IconName(Icon icon) {
    // The names are looked up by enum value, so they must stay in the order of Icon. Too many
    // names fail to compile, but too few leave empty ones at the end.
    static constexpr std::string_view kNames[kIconCount] = {
        "pause", "play", "xray", "slow_motion", "reload", "zoom_in", "zoom_out", "lock", "unlock", "star",
        "star_outline", "sound_on", "sound_off", "home", "menu", "retry", "next", "back", "close", "share",
        "video", "gift", "target", "heart", "bullet", "ammo", "fire", "check", "settings", "shop"};
    return kNames[static_cast<int>(icon)];
}

engine::Bitmap MakeIcon(Icon icon, int size) {
    assert(size >= 8 && "Icons need at least 8 pixels");
    Painter p(size, size);
    p.SetView(size / 100.0f);
    Shape glyph = IconGlyph(icon);
    // A tighter shadow at small sizes keeps the glyph's gaps readable.
    float spread = std::clamp(240.0f / size, 1.2f, 3.0f);
    // spread is in grid units: 3 at 64 pixels, 1.875 at 128 and 1.2 at 256. On the bitmap that is
    // about 1.9, 2.4 and 3.1 pixels, so the blur grows far more slowly than the icon.
    p.Shadow(glyph, {0, 1.2f + spread * 0.4f}, spread, Hex(0x000000, 0.42f));
    p.Fill(glyph, Paint::Solid(Hex(0xffffff)));
    return p.Finish();
}

namespace {

Shape DinoTrack(glm::vec2 heel, float scale) {
    auto at = [&](float x, float y) { return heel + glm::vec2(x, y) * scale; };
    auto toe = [&](glm::vec2 tip) {
        glm::vec2 root = at(0, -5);
        // This needs a tip away from the root, since a zero vector cannot be normalized. The claw
        // then follows the toe's own direction.
        glm::vec2 along = glm::normalize(tip - root);
        Shape claw = Grow(Triangle(tip + along * 6.5f * scale, tip + glm::vec2(-along.y, along.x) * 2.6f * scale,
                                   tip - glm::vec2(-along.y, along.x) * 2.6f * scale), 0.3f * scale);
        return Union(TaperedCapsule(root, 4.6f * scale, tip, 2.8f * scale), claw);
    };
    // The toes and the heel melt together over a distance that follows scale, so the track keeps
    // its proportions at any scale.
    return SmoothUnion({Ellipse(at(0, 0), glm::vec2(8.5f, 7.5f) * scale), toe(at(0, -30)), toe(at(-16, -22)),
                        toe(at(16, -22))}, 4 * scale);
}

}  // namespace

engine::Bitmap MakeCoin(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    glm::vec2 c{50, 49};
    Shape rim = Circle(c, 44), face = Circle(c, 35.5f);
    p.Shadow(rim, {0, 2.5f}, 2.5f, Hex(0x000000, 0.45f));
    p.Fill(rim, Paint::Linear({20, 8}, {80, 92}, {{0, Hex(0xfff0a8)}, {0.45f, Hex(0xf5b823)}, {1, Hex(0xa95f00)}}));
    p.Stroke(rim, 1.6f, StrokeSide::Inside, Paint::Vertical(5, 93, Hex(0xfff8d8, 0.9f), Hex(0x6b3a00, 0.6f)));
    // The face is sunk into the rim: lit from below, shaded at the top.
    p.Fill(Grow(face, 1.5f), Paint::Vertical(13, 87, Hex(0x8a4e00), Hex(0xfff3b8)));
    p.Fill(face, Paint::Linear({30, 14}, {70, 86}, {{0, Hex(0xe39a14)}, {0.55f, Hex(0xf8c53a)}, {1, Hex(0xffdd6e)}}));
    // The embossed track: a light edge below-right, a dark one above-left, then the raised face.
    Shape track = DinoTrack({50, 66}, 1.05f);
    // Both shifted copies must come before the track itself, which covers them except for thin
    // slivers along its edges.
    p.Fill(Translate(track, {1.1f, 1.5f}), Paint::Solid(Hex(0xfffbe0)));
    p.Fill(Translate(track, {-1.0f, -1.2f}), Paint::Solid(Hex(0x7a4200, 0.9f)));
    p.Fill(track, Paint::Vertical(28, 76, Hex(0xc97c06), Hex(0xe9a01a)));
    // Shine across the upper left and a small sparkle.
    Shape shine = Intersect(rim, Rotate(Ellipse({36, 28}, {30, 13}), -35, {36, 28}));
    p.Fill(shine, Paint::Radial({36, 28}, 30, {{0, Hex(0xffffff, 0.42f)}, {1, Hex(0xffffff, 0)}}));
    Shape sparkle = Grow(Polygon(StarPoints({74, 22}, 9, 1.6f, 4, -90)), 0.3f);
    p.Glow(sparkle, 5, Hex(0xfff8d0, 0.35f));
    p.Fill(sparkle, Paint::Solid(Hex(0xffffff, 0.95f)));
    return p.Finish();
}

engine::Bitmap MakeRatingStar(bool earned, int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    Shape star = Grow(Polygon(StarPoints({50, 53}, 40, 18, 5)), 4);
    // Shrinking the star by 6 leaves a band of that width around the face, which carries the
    // bevel.
    Shape face = Grow(star, -6);
    p.Shadow(star, {0, 2.5f}, 3, Hex(0x000000, 0.45f));
    // Both states share the silhouette and the shadow, so a star does not move when it is earned.
    // The socket is darker at the top than at the bottom, which makes it look sunk.
    if (!earned) {
        p.Fill(star, Paint::Vertical(8, 92, Hex(0x1d252d, 0.9f), Hex(0x3a4550, 0.9f)));
        p.Fill(face, Paint::Vertical(14, 86, Hex(0x0f1419, 0.9f), Hex(0x232c35, 0.9f)));
        p.Stroke(star, 1.4f, StrokeSide::Inside, Paint::Vertical(8, 92, Hex(0x000000, 0.4f), Hex(0xffffff, 0.25f)));
        return p.Finish();
    }
    // A bevel: light on the upper-left facets, shade on the lower-right, a bright face.
    p.Fill(star, Paint::Linear({24, 12}, {76, 92}, {{0, Hex(0xfff3a0)}, {0.5f, Hex(0xf7b520)}, {1, Hex(0xa55a00)}}));
    p.Fill(face, Paint::Linear({30, 20}, {70, 86}, {{0, Hex(0xffe066)}, {0.6f, Hex(0xfcc21e)}, {1, Hex(0xee9a10)}}));
    Shape shine = Intersect(face, Rotate(Ellipse({40, 34}, {26, 10}), -30, {40, 34}));
    p.Fill(shine, Paint::Radial({40, 34}, 26, {{0, Hex(0xffffff, 0.55f)}, {1, Hex(0xffffff, 0)}}));
    p.Stroke(star, 1.6f, StrokeSide::Outside, Paint::Solid(Hex(0x5a2e00, 0.7f)));
    return p.Finish();
}

}  // namespace content::ui_art
