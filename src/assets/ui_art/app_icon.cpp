#include "assets/ui_art/app_icon.h"

#include <cmath>

#include "assets/ui_art/painter.h"

namespace content::ui_art {

namespace {

constexpr glm::vec2 kMid{50, 50};

glm::vec2 Direction(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

// Three tapering toes spread from a heel pad, pointing up the tile.
Shape Footprint() {
    const glm::vec2 heel{50, 64};
    std::vector<Shape> parts{Ellipse(heel, {9.0f, 8.0f})};
    for (float a : {-135.0f, -90.0f, -45.0f}) {
        const float reach = a == -90.0f ? 30.0f : 25.0f;
        parts.push_back(TaperedCapsule(heel + Direction(a) * 7.0f, 5.2f, heel + Direction(a) * reach, 1.8f));
    }
    return SmoothUnion(parts, 1.5f);
}

}  // namespace

engine::Bitmap MakeAppIcon(int size) {
    Painter p(size, size);
    p.SetView(size / 100.0f);
    const Shape tile = RoundedBox(kMid, {46, 46}, 18);
    p.Shadow(tile, {0, 1.5f}, 2.0f, Hex(0x000000, 0.45f));
    p.Fill(tile, Paint::Vertical(4, 96, Hex(0xf2a541), Hex(0x7a2e1c)));
    p.Fill(Intersect(Circle({50, 44}, 30), tile), Paint::Radial({50, 44}, 30, {{0, Hex(0xffe7a8, 0.9f)}, {1, Hex(0xffd27a, 0.0f)}}));
    p.Fill(Footprint(), Paint::Vertical(30, 80, Hex(0x2b1a12), Hex(0x140b07)));
    // The reticle: a ring and four posts that stop short of the middle, light on the dark track.
    std::vector<Shape> reticle{Ring(kMid, 33, 3.4f)};
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) reticle.push_back(Bar(kMid + Direction(a) * 26.0f, kMid + Direction(a) * 40.0f, 3.4f));
    const Shape marks = Union(reticle);
    p.Stroke(marks, 1.2f, StrokeSide::Outside, Paint::Solid(Hex(0x000000, 0.55f)));
    p.Fill(marks, Paint::Solid(Hex(0xfff6e5)));
    p.Stroke(tile, 1.6f, StrokeSide::Inside, Paint::Vertical(4, 96, Hex(0xffffff, 0.35f), Hex(0x000000, 0.3f)));
    return p.Finish();
}

}  // namespace content::ui_art
