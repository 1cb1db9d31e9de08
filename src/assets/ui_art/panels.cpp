/*
 * Builds the interface's pictures as stacks of layers on a Painter left at its default view, so
 * design units are pixels here. A typical maker works out margins and a face from the requested
 * size, paints from the bottom up (shadow, body, light, rims), and returns the finished picture
 * with its border insets in the order side, bottom, side, top. Buttons share LookOf and
 * PaintRaised; the glass and light panels share PaintPanel. Later layers blend over earlier ones,
 * so the order of the calls is part of the look.
 */
#include "assets/ui_art/panels.h"

#include <algorithm>
#include <cmath>

#include "assets/ui_art/painter.h"

namespace content::ui_art {

namespace {

const glm::vec4 kShadow = Hex(0x000000, 0.38f);

struct ButtonLook {
    glm::vec4 base;
    float gloss;     // alpha of the top gloss
    float contrast;  // how far the top lightens and the bottom darkens
};

ButtonLook LookOf(ButtonColor color) {
    switch (color) {
        case ButtonColor::Green: return {Hex(0x4cbb2c), 0.42f, 0.22f};
        case ButtonColor::Blue: return {Hex(0x2a86e8), 0.40f, 0.22f};
        case ButtonColor::Orange: return {Hex(0xf98a12), 0.42f, 0.22f};
        case ButtonColor::Red: return {Hex(0xe0322c), 0.38f, 0.22f};
        case ButtonColor::Grey: return {Hex(0x7d848c), 0.18f, 0.10f};
        case ButtonColor::Glass: return {Hex(0x1a232d, 0.82f), 0.16f, 0.12f};
    }
    return {Hex(0x7d848c), 0.2f, 0.1f};
}

// The raised-body layers shared by buttons of every shape: shadow, lip, body, gloss, rims.
// `body` is the face; `lip` how far the darker base shows below it (pixels).
void PaintRaised(Painter& p, const Shape& body, const Bounds& face, float lip, ButtonLook look) {
    // Detail sizes below are shares of the face height with a floor in pixels, so rims and shadow
    // stay visible on small buttons: the shadow's 6 % gives way to 3 pixels under a height of 50.
    float h = face.max.y - face.min.y;
    Shape base = Union(body, Translate(body, {0, lip}));
    p.Shadow(base, {0, lip * 0.6f}, std::max(3.0f, h * 0.06f), kShadow);
    // The base lies under the whole face as well as below it, so a translucent face such as Glass
    // blends over this darker layer, whose alpha is at least 0.92.
    p.Fill(base, Paint::Solid(WithAlpha(Shade(look.base, -0.48f), std::max(look.base.a, 0.92f))));
    p.Fill(body, Paint::Linear({0, face.min.y}, {0, face.max.y},
                               {{0, Shade(look.base, look.contrast)}, {0.55f, look.base},
                                {1, Shade(look.base, -look.contrast * 0.8f)}}));
    float inset = std::max(2.0f, h * 0.045f);
    // The box is centred 0.24 h down with a half height of 0.24 h, so it ends at 0.48 h, where the
    // gradient below ends too. It is wider than needed; the shrunken body cuts the sides to shape.
    Shape gloss = Intersect(Grow(body, -inset), Box({(face.min.x + face.max.x) * 0.5f, face.min.y + h * 0.24f},
                                                     {face.max.x, h * 0.24f}));
    p.Fill(gloss, Paint::Vertical(face.min.y, face.min.y + h * 0.48f, Hex(0xffffff, look.gloss),
                                  Hex(0xffffff, look.gloss * 0.15f)));
    p.Stroke(body, std::max(1.5f, h * 0.022f), StrokeSide::Inside,
             Paint::Vertical(face.min.y, face.min.y + h * 0.5f, Hex(0xffffff, 0.5f), Hex(0xffffff, 0.0f)));
    p.Stroke(base, std::max(1.5f, h * 0.02f), StrokeSide::Outside, Paint::Solid(Hex(0x0b0f14, 0.55f)));
}

}  // namespace

UiPicture MakeButton(ButtonColor color, ButtonShape shape, int width, int height) {
    Painter p(width, height);
    // More room is left below than above, for the lip and the falling shadow. At height 100, pad
    // is 8 and lip 6, so the face runs from 4.8 to 84.4; a pill then has radius 39.8, a rounded
    // button 19.
    float pad = std::round(height * 0.08f), lip = std::round(height * 0.06f);
    Bounds face{{pad, pad * 0.6f}, {width - pad, height - pad * 1.2f - lip}};
    float faceH = face.max.y - face.min.y;
    float radius = shape == ButtonShape::Pill ? faceH * 0.5f : std::round(faceH * 0.24f);
    glm::vec2 centre = (face.min + face.max) * 0.5f;
    Shape body = RoundedBox(centre, (face.max - face.min) * 0.5f, radius);
    PaintRaised(p, body, face, lip, LookOf(color));

    // Insets reach from the picture's edge past the corner curve, capped so a strip is left to
    // stretch. For the pill of height 100, top is 44.6, and bottom would be 55.4 but is held to
    // 53.4, leaving 2 pixels between them.
    float side = std::min(face.min.x + radius + 1, width * 0.5f - 1);
    float top = std::min(face.min.y + radius, height * 0.5f - 1);
    float bottom = std::min(height - face.max.y + radius, height - top - 2);
    return {p.Finish(), {side, bottom, side, top}};
}

UiPicture MakeCircleButton(ButtonColor color, int size) {
    Painter p(size, size);
    float pad = std::round(size * 0.07f), lip = std::round(size * 0.035f);
    float r = (size - 2 * pad - lip) * 0.5f;
    glm::vec2 c{size * 0.5f, pad * 0.6f + r};
    Shape body = Circle(c, r);
    ButtonLook look = LookOf(color);
    PaintRaised(p, body, Bounds::Around(c, glm::vec2(r)), lip, look);
    // A soft inner hollow so an icon on top reads as sitting in the face.
    p.Fill(Circle(c, r * 0.82f), Paint::Radial(c, r * 0.82f, {{0, Hex(0x000000, 0)}, {0.8f, Hex(0x000000, 0)},
                                                                {1, Hex(0x000000, 0.12f)}}));
    return {p.Finish(), {}};
}

namespace {

// A panel's shadow, body, rims; `body` spans the picture less `pad` (pixels).
UiPicture PaintPanel(int size, float radius, const Paint& body, glm::vec4 rimTop, glm::vec4 rimBottom,
                     glm::vec4 outline) {
    Painter p(size, size);
    float pad = std::round(size * 0.09f);
    // Sits a quarter of pad above the middle to give the shadow room: at size 100 pad is 9 and the
    // body spans 6.75 to 88.75 down the picture.
    glm::vec2 c{size * 0.5f, size * 0.5f - pad * 0.25f};
    glm::vec2 half{size * 0.5f - pad, size * 0.5f - pad};
    Shape shape = RoundedBox(c, half, radius);
    p.Shadow(shape, {0, pad * 0.4f}, pad * 0.7f, Hex(0x000000, 0.42f));
    p.Fill(shape, body);
    p.Stroke(shape, 2.0f, StrokeSide::Inside, Paint::Vertical(c.y - half.y, c.y + half.y, rimTop, rimBottom));
    p.Stroke(shape, 1.5f, StrokeSide::Outside, Paint::Solid(outline));
    float inset = std::min(pad + radius + 2, size * 0.5f - 1);
    float top = std::min(c.y - half.y + radius + 2, size * 0.5f - 1);
    // The second limit leaves at least 2 pixels of middle. At size 100 with radius 16 the insets
    // are 27 at the sides, 24.75 above and 29.25 below.
    float bottom = std::min(size - (c.y + half.y) + radius + 2, size - top - 2);
    return {p.Finish(), {inset, bottom, inset, top}};
}

}  // namespace

UiPicture MakeGlassPanel(int size, float cornerRadius) {
    // The 0.09 repeats PaintPanel's pad so the gradient covers about the body's height; a change
    // there belongs here and in MakeLightPanel too.
    float top = size * 0.09f, bottom = size * 0.91f;
    Paint body = Paint::Linear({0, top}, {0, bottom},
                               {{0, Hex(0x25313d, 0.86f)}, {0.35f, Hex(0x151d26, 0.86f)}, {1, Hex(0x0c1117, 0.9f)}});
    return PaintPanel(size, cornerRadius, body, Hex(0xffffff, 0.26f), Hex(0xffffff, 0.05f), Hex(0x000000, 0.5f));
}

UiPicture MakeLightPanel(int size, float cornerRadius) {
    float top = size * 0.09f, bottom = size * 0.91f;
    Paint body = Paint::Vertical(top, bottom, Hex(0xfbf8f1), Hex(0xe3dac8));
    return PaintPanel(size, cornerRadius, body, Hex(0xffffff, 0.95f), Hex(0xc9bda5, 0.6f), Hex(0x6e6350, 0.55f));
}

UiPicture MakeToastPanel(int width, int height) {
    Painter p(width, height);
    float pad = std::round(height * 0.12f);
    glm::vec2 c{width * 0.5f, height * 0.5f - pad * 0.2f};
    float r = height * 0.5f - pad;
    Shape pill = RoundedBox(c, {width * 0.5f - pad, r}, r);
    p.Shadow(pill, {0, pad * 0.4f}, pad * 0.8f, Hex(0x000000, 0.4f));
    p.Fill(pill, Paint::Vertical(c.y - r, c.y + r, Hex(0x2a333d, 0.92f), Hex(0x11161c, 0.92f)));
    p.Stroke(pill, 1.5f, StrokeSide::Inside, Paint::Vertical(c.y - r, c.y + r, Hex(0xffffff, 0.28f), Hex(0xffffff, 0.04f)));
    float side = std::min(pad + r + 2, width * 0.5f - 1);
    // The ends are half circles, so the picture is meant to stretch in width: top and bottom add
    // up to height - 1, leaving a single row between them at the pill's middle.
    return {p.Finish(), {side, height - c.y - 0.5f, side, c.y - 0.5f}};
}

UiPicture MakeHeaderStrip(int width, int height) {
    Painter p(width, height);
    float pad = std::round(height * 0.1f);
    // At height 100 pad is 10, so the face runs from 5 to 85 with a radius of 18; the insets come
    // to 30 at the sides, 24 above and 34 below.
    Bounds face{{pad, pad * 0.5f}, {width - pad, height - pad * 1.5f}};
    float faceH = face.max.y - face.min.y;
    float radius = std::round(faceH * 0.22f);
    glm::vec2 c = (face.min + face.max) * 0.5f;
    Shape body = RoundedBox(c, (face.max - face.min) * 0.5f, radius);
    p.Shadow(body, {0, pad * 0.5f}, pad * 0.8f, Hex(0x000000, 0.4f));
    p.Fill(body, Paint::Linear({0, face.min.y}, {0, face.max.y},
                               {{0, Hex(0xffc14a)}, {0.5f, Hex(0xf59a1b)}, {1, Hex(0xd8700c)}}));
    // A band of light along the top half and a darker rule near the bottom.
    p.Fill(Intersect(Grow(body, -3), Box({c.x, face.min.y + faceH * 0.22f}, {width, faceH * 0.22f})),
           Paint::Vertical(face.min.y, face.min.y + faceH * 0.45f, Hex(0xffffff, 0.38f), Hex(0xffffff, 0.04f)));
    p.Fill(Intersect(body, Box({c.x, face.max.y - faceH * 0.06f}, {width, faceH * 0.06f})),
           Paint::Solid(Hex(0x7a3500, 0.35f)));
    p.Stroke(body, 1.5f, StrokeSide::Inside, Paint::Vertical(face.min.y, c.y, Hex(0xfff2c8, 0.8f), Hex(0xfff2c8, 0)));
    p.Stroke(body, 1.5f, StrokeSide::Outside, Paint::Solid(Hex(0x4a2200, 0.6f)));
    float side = std::min(face.min.x + radius + 2, width * 0.5f - 1);
    float top = std::min(face.min.y + radius + 1, height * 0.5f - 1);
    float bottom = std::min(height - face.max.y + radius + 1, height - top - 2);
    return {p.Finish(), {side, bottom, side, top}};
}

UiPicture MakeProgressFrame(int width, int height) {
    Painter p(width, height);
    float r = height * 0.5f - 1;
    glm::vec2 c{width * 0.5f, height * 0.5f};
    Shape outer = RoundedBox(c, {width * 0.5f - 1, r}, r);
    p.Fill(outer, Paint::Vertical(0, height, Hex(0x05080b, 0.78f), Hex(0x1b242d, 0.78f)));
    // Inner shadow along the top edge: the groove the fill sits in.
    p.Fill(Subtract(outer, Translate(outer, {0, height * 0.12f})), Paint::Solid(Hex(0x000000, 0.45f)));
    // The light runs the other way from a raised button's rim, faint above and strong below, which
    // makes the frame look sunken.
    p.Stroke(outer, 2.0f, StrokeSide::Inside, Paint::Vertical(0, height, Hex(0xffffff, 0.10f), Hex(0xffffff, 0.45f)));
    float side = std::min(r + 2, width * 0.5f - 1);
    return {p.Finish(), {side, r, side, r}};
}

UiPicture MakeProgressFill(int width, int height) {
    Painter p(width, height);
    // Leaves a margin inside a frame of the same size: at height 40 it is 6 pixels, so r is 14.
    // The upper and lower borders, inset + r - 1 = 19, match the frame's and leave two rows
    // between them.
    float inset = std::max(3.0f, std::round(height * 0.14f));
    float r = height * 0.5f - inset;
    glm::vec2 c{width * 0.5f, height * 0.5f};
    Shape bar = RoundedBox(c, {width * 0.5f - inset, r}, r);
    float top = c.y - r, bottom = c.y + r;
    p.Fill(bar, Paint::Linear({0, top}, {0, bottom},
                              {{0, Hex(0xffffff)}, {0.45f, Hex(0xe8e8e8)}, {0.55f, Hex(0xc8c8c8)}, {1, Hex(0xa6a6a6)}}));
    p.Fill(Intersect(Grow(bar, -1.5f), Box({c.x, top + r * 0.45f}, {width, r * 0.4f})),
           Paint::Vertical(top, c.y, Hex(0xffffff, 0.9f), Hex(0xffffff, 0.2f)));
    p.Stroke(bar, 1.0f, StrokeSide::Inside, Paint::Solid(Hex(0x6e6e6e, 0.6f)));
    float side = std::min(inset + r + 1, width * 0.5f - 1);
    return {p.Finish(), {side, inset + r - 1, side, inset + r - 1}};
}

UiPicture MakeCountdownRing(int size) {
    Painter p(size, size);
    glm::vec2 c{size * 0.5f, size * 0.5f};
    float width = size * 0.085f, radius = size * 0.5f - width * 0.5f - size * 0.03f;
    Shape ring = Ring(c, radius, width);
    // Stops are shares of the ring's outer radius. At size 100 the band runs from 38.5 to 47 with
    // its centre line at 42.75, giving stops at 0.82 and 0.91; it is brightest along that line,
    // and stop 0 lies in the open hole.
    p.Fill(ring, Paint::Radial(c, radius + width * 0.5f,
                               {{0, Hex(0xd6d6d6)}, {(radius - width * 0.5f) / (radius + width * 0.5f), Hex(0xdcdcdc)},
                                {radius / (radius + width * 0.5f), Hex(0xffffff)}, {1, Hex(0xe4e4e4)}}));
    return {p.Finish(), {}};
}

UiPicture MakeCountdownTrack(int size) {
    Painter p(size, size);
    glm::vec2 c{size * 0.5f, size * 0.5f};
    // The same width and radius as in MakeCountdownRing, so the two line up at equal sizes. The
    // outer edge is at 0.47 of the size, and the halo's 0.03 ends at the picture's edge.
    float width = size * 0.085f, radius = size * 0.5f - width * 0.5f - size * 0.03f;
    p.Glow(Circle(c, radius + width * 0.5f), size * 0.03f, Hex(0x000000, 0.3f));
    p.Fill(Circle(c, radius + width * 0.5f), Paint::Radial(c, radius, {{0, Hex(0x121a22, 0.82f)}, {1, Hex(0x0a0f14, 0.88f)}}));
    p.Fill(Ring(c, radius, width), Paint::Solid(Hex(0xffffff, 0.14f)));
    p.Stroke(Circle(c, radius + width * 0.5f), 1.5f, StrokeSide::Inside, Paint::Solid(Hex(0xffffff, 0.2f)));
    return {p.Finish(), {}};
}

}  // namespace content::ui_art
