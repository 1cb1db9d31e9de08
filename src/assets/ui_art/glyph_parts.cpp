/*
 * Composes arrows and a cartridge from basic shapes by union, intersection and subtraction. The
 * functions keep no state and return a single Shape, so callers can mirror, rotate or merge the
 * result. Angles are in degrees and y grows downward, so 90 points down and a positive sweep runs
 * clockwise.
 */
#include "assets/ui_art/glyph_parts.h"

#include <cmath>
#include <numbers>

namespace content::ui_art {

namespace {

glm::vec2 Direction(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

Shape ArrowHead(glm::vec2 base, float directionDeg, float size) {
    glm::vec2 along = Direction(directionDeg), across{-along.y, along.x};
    float round = size * 0.12f;
    // Drawn a little small and grown back, which rounds the corners.
    glm::vec2 tip = base + along * (size - round * 1.6f);
    // The back edge starts 0.07 of size ahead of base and growing moves it 0.05 behind, so the
    // head overlaps its shaft: for size 20, 1.4 ahead becomes 1 behind.
    glm::vec2 back = base - along * (size * 0.05f - round);
    float half = size * 0.78f - round * 1.6f;
    return Grow(Triangle(tip, back + across * half, back - across * half), round);
}

Shape CircularArrow(glm::vec2 centre, float radius, float width, float startDeg, float sweepDeg, float head) {
    float endDeg = startDeg + sweepDeg;
    float sign = sweepDeg < 0 ? -1.0f : 1.0f;
    // Stop the arc short where the head starts, so the tip is not blunted by the round end.
    float trim = (head * 0.25f / radius) * 180.0f / std::numbers::pi_v<float>;
    Shape arc = Arc(centre, radius, width, startDeg, sweepDeg - sign * trim);
    // The head sits where the trimmed arc ends but points along the tangent at the untrimmed end.
    glm::vec2 base = centre + Direction(endDeg - sign * trim) * radius;
    return Union(arc, ArrowHead(base, endDeg + sign * 90.0f, head));
}

Shape Cartridge(glm::vec2 bottom, float height) {
    // A bottlenecked rifle round: rim, body, shoulder, neck and a round-nosed bullet.
    float w = height * 0.28f, x = bottom.x;
    // Turns a fraction of the height into a y above the base; the bullet's nose ends at 0.74 +
    // 0.26 = 1.
    auto y = [&](float f) { return bottom.y - height * f; };
    Shape rim = RoundedBox({x, y(0.035f)}, {w * 0.5f, height * 0.035f}, w * 0.05f);
    Shape body = RoundedBox({x, y(0.34f)}, {w * 0.5f, height * 0.26f}, w * 0.08f);
    Shape shoulder = Polygon({{x - w * 0.5f, y(0.58f)}, {x + w * 0.5f, y(0.58f)}, {x + w * 0.34f, y(0.66f)},
                              {x - w * 0.34f, y(0.66f)}});
    Shape neck = Box({x, y(0.69f)}, {w * 0.34f, height * 0.04f});
    float noseBase = y(0.74f);
    Shape bullet = Union(Box({x, noseBase + height * 0.015f}, {w * 0.32f, height * 0.03f}),
                         Intersect(Ellipse({x, noseBase}, {w * 0.32f, height * 0.26f}),
                                   Box({x, noseBase - height * 0.15f}, {w, height * 0.15f})));
    // Thin slits part rim from body and neck from bullet, which would merge in a single colour.
    Shape gaps = Union(Box({x, y(0.08f)}, {w, height * 0.012f}), Box({x, y(0.735f)}, {w, height * 0.008f}));
    return Subtract(Union({rim, body, shoulder, neck, bullet}), gaps);
}

}  // namespace content::ui_art
