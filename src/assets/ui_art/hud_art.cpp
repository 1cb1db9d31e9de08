/*
 * Paints the HUD pictures, using one Painter per picture: the view is set so that 100 grid units
 * span the bitmap, layers go on from back to front, and Finish gives the result. Later layers
 * cover earlier ones, so the order of the calls is part of the look. The crosshair and the hit
 * marker share PaintMarks, while the others build their own gradients and rims. Nothing is kept
 * between calls.
 */
#include "assets/ui_art/hud_art.h"

#include <cmath>

#include "assets/ui_art/painter.h"

namespace content::ui_art {

namespace {

constexpr glm::vec2 kMid{50, 50};

glm::vec2 Direction(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

// White marks with a thin dark outline and a faint halo, readable over sky and shadow alike.
engine::Bitmap PaintMarks(int size, const Shape& marks, float outline) {
    Painter p(size, size);
    // Dividing by a float keeps the fraction: at size 64 one grid unit is 0.64 pixels. Outline
    // widths are grid units too, so they scale with the picture.
    p.SetView(size / 100.0f);
    p.Glow(marks, outline * 3, Hex(0x000000, 0.25f));
    p.Stroke(marks, outline, StrokeSide::Outside, Paint::Solid(Hex(0x000000, 0.7f)));
    p.Fill(marks, Paint::Solid(Hex(0xffffff)));
    return p.Finish();
}

}  // namespace

engine::Bitmap MakeAssaultCrosshair(int size) {
    std::vector<Shape> marks{Circle(kMid, 2.6f)};
    // The bars start 10 units out and the dot has radius 2.6, which leaves a clear gap of 7.4
    // around the aiming point.
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) marks.push_back(Bar(kMid + Direction(a) * 10.0f, kMid + Direction(a) * 32.0f, 3.2f));
    return PaintMarks(size, Union(marks), 1.4f);
}

engine::Bitmap MakeHitMarker(int size) {
    std::vector<Shape> marks;
    // The angles are the four diagonals, so the marker does not cover the upright crosshair bars
    // when both are centred on one spot.
    for (float a : {45.0f, 135.0f, 225.0f, 270.0f + 45.0f}) {
        marks.push_back(TaperedCapsule(kMid + Direction(a) * 13.0f, 1.6f, kMid + Direction(a) * 33.0f, 3.0f));
    }
    return PaintMarks(size, Union(marks), 1.6f);
}

engine::Bitmap MakeJoystickBase(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    Shape disc = Circle(kMid, 46);
    p.Fill(disc, Paint::Radial(kMid, 46, {{0, Hex(0x000000, 0.18f)}, {0.7f, Hex(0x000000, 0.26f)}, {1, Hex(0x000000, 0.42f)}}));
    p.Stroke(disc, 2.6f, StrokeSide::Inside, Paint::Vertical(4, 96, Hex(0xffffff, 0.75f), Hex(0xffffff, 0.4f)));
    p.Fill(Ring(kMid, 30, 1.2f), Paint::Solid(Hex(0xffffff, 0.22f)));
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // n is d turned a quarter, so the same tip and base offsets give a chevron pointing
        // outward in all four directions.
        glm::vec2 d = Direction(a), n{-d.y, d.x};
        glm::vec2 tip = kMid + d * 40.0f, back = kMid + d * 33.0f;
        Shape chevron = Grow(Triangle(tip, back + n * 6.0f, back - n * 6.0f), 0.8f);
        p.Fill(chevron, Paint::Solid(Hex(0xffffff, 0.7f)));
    }
    return p.Finish();
}

engine::Bitmap MakeJoystickKnob(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    // The centre sits 2 units high to leave room for the shadow: the knob ends at y 88, and its
    // shadow, moved down by 4, at 92 before the blur.
    glm::vec2 c{50, 48};
    Shape knob = Circle(c, 40);
    p.Shadow(knob, {0, 4}, 5, Hex(0x000000, 0.45f));
    p.Fill(knob, Paint::Radial({40, 34}, 60, {{0, Hex(0xffffff, 0.96f)}, {0.6f, Hex(0xdfe4ea, 0.94f)}, {1, Hex(0xa9b2bd, 0.94f)}}));
    p.Fill(Ring(c, 26, 1.5f), Paint::Solid(Hex(0x000000, 0.08f)));
    p.Stroke(knob, 2, StrokeSide::Inside, Paint::Vertical(8, 88, Hex(0xffffff, 0.9f), Hex(0x6c7580, 0.5f)));
    // Shrinking the knob by 4 keeps the gloss off the rim. The ellipse spans y 10 to 42, the same
    // range as its fade, so the gloss is gone at its lower edge.
    p.Fill(Intersect(Grow(knob, -4), Ellipse({50, 26}, {28, 16})),
           Paint::Vertical(10, 42, Hex(0xffffff, 0.55f), Hex(0xffffff, 0)));
    return p.Finish();
}

engine::Bitmap MakeRadarBase(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    Shape disc = Circle(kMid, 47);
    p.Shadow(disc, {0, 1.5f}, 2.5f, Hex(0x000000, 0.5f));
    p.Fill(disc, Paint::Radial(kMid, 47, {{0, Hex(0x1d3a2c, 0.82f)}, {0.75f, Hex(0x0f2219, 0.86f)}, {1, Hex(0x07120d, 0.92f)}}));
    // The radii are about one and two thirds of the disc's 47, which gives three bands of nearly
    // equal width.
    for (float r : {15.5f, 31.0f}) p.Fill(Ring(kMid, r, 0.7f), Paint::Solid(Hex(0x7dffb0, 0.28f)));
    p.Fill(Bar({50, 5}, {50, 95}, 0.6f), Paint::Solid(Hex(0x7dffb0, 0.2f)));
    p.Fill(Bar({5, 50}, {95, 50}, 0.6f), Paint::Solid(Hex(0x7dffb0, 0.2f)));
    // The rim goes on last so that it covers the ends of the cross lines, which stop 2 units
    // inside the disc.
    p.Stroke(disc, 2.4f, StrokeSide::Inside, Paint::Vertical(3, 97, Hex(0xd8ffe6, 0.85f), Hex(0x6fa886, 0.6f)));
    return p.Finish();
}

engine::Bitmap MakeRadarPlayer(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    // The view cone opens upward from the centre, 60 degrees wide.
    p.Fill(Sector(kMid, 48, -120, 60), Paint::Radial(kMid, 48, {{0, Hex(0xffffff, 0.42f)}, {1, Hex(0xffffff, 0)}}));
    // The point at (50, 55) notches the tail, so the shape reads as an arrow and shows its heading
    // even when small.
    Shape arrow = Grow(Polygon({{50, 38}, {58, 60}, {50, 55}, {42, 60}}), 0.8f);
    p.Stroke(arrow, 1.4f, StrokeSide::Outside, Paint::Solid(Hex(0x000000, 0.7f)));
    p.Fill(arrow, Paint::Solid(Hex(0xffffff)));
    return p.Finish();
}

engine::Bitmap MakeRadarBlip(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    Shape dot = Circle(kMid, 26);
    // The glow reaches 26 + 22 = 48 units from the centre, just inside the bitmap's 50.
    p.Glow(dot, 22, Hex(0xffffff, 0.45f));
    p.Fill(dot, Paint::Radial({44, 42}, 34, {{0, Hex(0xffffff)}, {1, Hex(0xd0d0d0)}}));
    p.Stroke(dot, 4, StrokeSide::Outside, Paint::Solid(Hex(0x000000, 0.55f)));
    return p.Finish();
}

engine::Bitmap MakeDamageArc(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    // The sweep runs from 244 to 296 degrees, centred on 270, which is straight up. The chevron's
    // base at y 12 lies within the arc's band around y 11, so the two join without a seam.
    const Shape arc = Arc(kMid, 39, 5, 270 - 26, 52);
    const Shape chevron = Grow(Triangle({50, 4.5f}, {44, 12}, {56, 12}), 0.8f);
    const Shape mark = Union(arc, chevron);
    p.Glow(mark, 4, Hex(0xffffff, 0.45f));
    p.Stroke(mark, 1.2f, StrokeSide::Outside, Paint::Solid(Hex(0x000000, 0.6f)));
    p.Fill(mark, Paint::Vertical(4, 16, Hex(0xffffff), Hex(0xd8d8d8)));
    return p.Finish();
}

engine::Bitmap MakeDamageVignette(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    // A radius of 71 is just over the 70.7 from centre to corner, so the corners come close to the
    // last stop. The middle of an edge is at 50 / 71 = 0.70, where the alpha is about 0.39.
    p.Fill(Box(kMid, {50, 50}), Paint::Radial(kMid, 71, {{0, Hex(0x8a0000, 0)}, {0.5f, Hex(0x8a0000, 0.05f)}, {0.8f, Hex(0xa00808, 0.55f)},
                                                        {1, Hex(0x5a0000, 0.9f)}}));
    return p.Finish();
}

}  // namespace content::ui_art
