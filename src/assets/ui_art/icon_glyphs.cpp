// The glyph of every icon on the 100 × 100 grid (x right, y down, centre 50, 50). Glyphs keep
// within 8..92 so that the shadow fits.
#include <cmath>

#include "assets/ui_art/glyph_parts.h"
#include "assets/ui_art/icons.h"

namespace content::ui_art {

namespace {

constexpr glm::vec2 kMid{50, 50};

// Growing rounds the corners but also pushes the outline out by round, so the points must be
// placed that much inside the wanted size.
Shape Rounded(std::vector<glm::vec2> points, float round) { return Grow(Polygon(std::move(points)), round); }

Shape XRayGlyph() {
    // A rib cage seen through a scope ring.
    std::vector<Shape> parts{Ring(kMid, 38, 6), Capsule({50, 25}, {50, 77}, 3.4f)};
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
        glm::vec2 d{std::cos(glm::radians(a)), std::sin(glm::radians(a))};
        // The posts begin inside the ring's band and poke out past it, which makes the ring read
        // as a scope.
        parts.push_back(Bar(kMid + d * 35.0f, kMid + d * 46.0f, 5));
    }
    struct Rib {
        float top;
        glm::vec2 radii;
    };
    // top is the y of a rib's highest point, not its centre; the centre is found by adding the
    // vertical radius.
    const Rib ribs[] = {{30, {12, 7}}, {39, {18, 9}}, {48.5f, {20, 10}}, {58.5f, {17, 9}}};
    for (const Rib& rib : ribs) {
        Shape curve = Outline(Ellipse({50, rib.top + rib.radii.y}, rib.radii), 4.4f, StrokeSide::Centre);
        // The box keeps the upper right part of the ellipse's outline. For the first rib it spans
        // x 52.5 to 70.5 and y 24 to 36.3, so the rib starts just off the axis, where the spine
        // covers its cut end. Mirroring about x 50 then gives the matching left rib.
        Shape right = Intersect(curve, Box({52.5f + rib.radii.x * 0.5f + 3, rib.top + rib.radii.y * 0.45f - 3},
                                           {rib.radii.x * 0.5f + 3, rib.radii.y * 0.45f + 3}));
        parts.push_back(right);
        parts.push_back(MirrorX(right, 50));
    }
    parts.push_back(Capsule({38, 27}, {62, 27}, 2.6f));
    return Union(parts);
}

Shape SlowMotionGlyph() {
    // The hourglass stands 7 units right of the middle to make room for the speed lines on its
    // left.
    const float x = 57;
    // The points go once round the outline, pinching to a waist of 6 units at y 50. The sand is
    // drawn separately, with a stream through the waist that joins the upper and lower heaps.
    std::vector<glm::vec2> glass{{x - 17, 24}, {x + 17, 24}, {x + 3, 50}, {x + 17, 76}, {x - 17, 76}, {x - 3, 50}};
    return Union({Capsule({x - 21, 19}, {x + 21, 19}, 4.5f), Capsule({x - 21, 81}, {x + 21, 81}, 4.5f),
                  Outline(Polygon(glass), 5, StrokeSide::Centre), Grow(Triangle({x - 10, 72}, {x + 10, 72}, {x, 60}), 1),
                  Grow(Triangle({x - 9, 31}, {x + 9, 31}, {x, 42}), 1), Bar({x, 44}, {x, 64}, 2.2f),
                  Capsule({10, 36}, {26, 36}, 3.2f), Capsule({6, 50}, {28, 50}, 3.2f), Capsule({10, 64}, {26, 64}, 3.2f)});
}

Shape ReloadGlyph() {
    // The arcs start 180 degrees apart and sweep 124 each, which leaves 56 degrees at top and
    // bottom for the arrow heads. The cartridge spans y 32 to 68, so it is centred in the circle.
    return Union({CircularArrow(kMid, 33, 8, -62, 124, 15), CircularArrow(kMid, 33, 8, 118, 124, 15),
                  Cartridge({50, 68}, 36)});
}

Shape Magnifier(bool plus) {
    glm::vec2 c{43, 43};
    // The horizontal bar belongs to both signs; plus adds an equal upright one through the lens
    // centre (43, 43).
    std::vector<Shape> parts{Ring(c, 24, 9), Capsule({61, 61}, {82, 82}, 8), Bar({31, 43}, {55, 43}, 7.5f)};
    if (plus) parts.push_back(Bar({43, 31}, {43, 55}, 7.5f));
    return Union(parts);
}

// top is the highest point of the arc's centre line, so the arc's centre lies r below it and the
// legs hang from there.
Shape Shackle(glm::vec2 top, bool open) {
    float r = 16.5f;
    glm::vec2 c = top + glm::vec2(0, r);
    Shape arc = Arc(c, r, 9, 180, 180);
    // Closed legs have equal length. When open, the left leg is cut short and the right one
    // lengthened, so that the raised shackle still reaches the body on one side.
    float leftEnd = open ? c.y + 4 : c.y + 14, rightEnd = c.y + 14 + (open ? 12 : 0);
    return Union({arc, Bar({c.x - r, c.y}, {c.x - r, leftEnd}, 9), Bar({c.x + r, c.y}, {c.x + r, rightEnd}, 9)});
}

Shape LockGlyph(bool open) {
    Shape body = RoundedBox({50, 65}, {29, 22}, 7);
    Shape keyhole = Union(Circle({50, 61}, 6.5f), TaperedCapsule({50, 62}, 4, {50, 75}, 2.8f));
    // The body's top edge is at y 43. Closed, both legs end at 51.5, inside it; open, the left
    // ends at 32.5, clear of it, and the right at 54.5, still anchored.
    return Union(Subtract(body, keyhole), Shackle(open ? glm::vec2{50, 12} : glm::vec2{50, 21}, open));
}

Shape StarGlyph() { return Rounded(StarPoints({50, 53}, 38, 16, 5), 3.5f); }

Shape Speaker() { return Rounded({{15, 40}, {30, 40}, {48, 24}, {48, 76}, {30, 60}, {15, 60}}, 3); }

Shape SoundOnGlyph() {
    // The waves share one centre, with radii 12 apart and a width of 6.5, so 5.5 units stay clear
    // between them. Each sweep is twice its negative start, which centres it on the rightward
    // direction.
    return Union({Speaker(), Arc({50, 50}, 13, 6.5f, -42, 84), Arc({50, 50}, 25, 6.5f, -45, 90),
                  Arc({50, 50}, 37, 6.5f, -47, 94)});
}

Shape SoundOffGlyph() {
    return Union({Speaker(), Capsule({63, 38}, {85, 62}, 4.8f), Capsule({63, 62}, {85, 38}, 4.8f)});
}

Shape HomeGlyph() {
    // The door reaches y 90 while the wall ends at 87, so the cut runs through the floor line and
    // leaves no sill.
    Shape body = Subtract(RoundedBox({50, 66}, {25, 21}, 3), RoundedBox({50, 78}, {7.5f, 12}, 3));
    Shape roof = Union(Capsule({13, 50}, {50, 17}, 6.5f), Capsule({50, 17}, {87, 50}, 6.5f));
    Shape chimney = Box({70, 27}, {5, 10});
    // The roof is grown before it is cut from the walls and the chimney, which leaves gaps of 4
    // and 1 units. Without them the white parts would run together.
    return Union({Subtract(body, Grow(roof, 4)), roof, Subtract(chimney, Grow(roof, 1))});
}

Shape MenuGlyph() {
    return Union({Capsule({22, 29}, {78, 29}, 6.5f), Capsule({22, 50}, {78, 50}, 6.5f), Capsule({22, 71}, {78, 71}, 6.5f)});
}

Shape NextGlyph() {
    // The shaft runs on to x 56, well past the head's base at 48, so the two overlap.
    return Union(Bar({16, 50}, {56, 50}, 15), ArrowHead({48, 50}, 0, 38));
}

Shape ShareGlyph() {
    glm::vec2 a{69, 26}, b{31, 50}, c{69, 74};
    return Union({Circle(a, 11), Circle(b, 11), Circle(c, 11), Bar(a, b, 6.5f), Bar(b, c, 6.5f)});
}

Shape VideoGlyph() {
    Shape body = RoundedBox({41, 50}, {29, 22}, 7);
    Shape play = Grow(Triangle({34, 39}, {34, 61}, {52, 50}), 1.5f);
    // Growing by 2.5 brings the lens's left side to x 69.5, just inside the body's edge at 70,
    // which joins them.
    Shape lens = Rounded({{72, 42}, {88, 31}, {88, 69}, {72, 58}}, 2.5f);
    return Union(Subtract(body, play), lens);
}

Shape GiftGlyph() {
    Shape box = Union(RoundedBox({50, 66}, {30, 21}, 4), RoundedBox({50, 38}, {36, 8}, 3));
    // The slits outline the ribbon, leaving a solid strip between x 44.6 and 55.4, and part the
    // lid from the box. The bow is added after the cut because the upright slits reach up into its
    // area.
    Shape ribbonGaps = Union({Box({43, 62}, {1.6f, 40}), Box({57, 62}, {1.6f, 40}), Box({50, 47.5f}, {40, 1.6f})});
    Shape loop = Outline(Rotate(Ellipse({39, 21}, {11, 6.5f}), 20, {39, 21}), 5, StrokeSide::Centre);
    Shape bow = Union({loop, MirrorX(loop, 50), Circle({50, 27}, 5)});
    return Union(Subtract(box, ribbonGaps), bow);
}

Shape TargetGlyph() { return Union({Ring(kMid, 37, 7), Ring(kMid, 22, 7), Circle(kMid, 7.5f)}); }

Shape HeartGlyph() {
    // A square turned 45 degrees with a disc on each upper edge.
    glm::vec2 c{50, 57};
    float s = 20.5f;
    Shape diamond = Rotate(RoundedBox(c, {s, s}, 4), 45, c);
    // k is the offset along x and y to the middle of an upper edge: 20.5 * 0.707 = 14.5. A disc
    // there with radius s has the edge as its diameter, so lobes and diamond meet smoothly.
    float k = s * std::sqrt(2.0f) * 0.5f;
    return Union({diamond, Circle(c + glm::vec2(-k, -k), s), Circle(c + glm::vec2(k, -k), s)});
}

Shape AmmoGlyph() {
    // A height of 64 gives a width of 17.9, so a spacing of 23 leaves about 5 units between the
    // rounds.
    return Union({Cartridge({27, 88}, 64), Cartridge({50, 82}, 64), Cartridge({73, 88}, 64)});
}

Shape FireGlyph() {
    std::vector<Shape> parts{Ring(kMid, 27, 6.5f), Circle(kMid, 6)};
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
        glm::vec2 d{std::cos(glm::radians(a)), std::sin(glm::radians(a))};
        parts.push_back(Capsule(kMid + d * 14.0f, kMid + d * 40.0f, 3.6f));
    }
    return Union(parts);
}

Shape SettingsGlyph() {
    std::vector<Shape> teeth{Circle(kMid, 27)};
    // The tooth spans y 7 to 25 and the disc's top is at 23, so every tooth overlaps the disc by 2
    // before the steps of 45 degrees turn it into place.
    for (int i = 0; i < 8; ++i) teeth.push_back(Rotate(RoundedBox({50, 16}, {7.5f, 9}, 2.5f), i * 45.0f, kMid));
    return Subtract(Union(teeth), Circle(kMid, 11));
}

Shape ShopGlyph() {
    Shape basket = Rounded({{24, 30}, {86, 30}, {78, 62}, {32, 62}}, 3);
    Shape handle = Union(Capsule({10, 20}, {20, 20}, 4.5f), Capsule({20, 20}, {32, 66}, 4.5f));
    Shape rail = Capsule({33, 72.5f}, {80, 72.5f}, 4.5f);
    return Union({basket, handle, rail, Circle({38, 83}, 6.5f), Circle({74, 83}, 6.5f)});
}

}  // namespace

// Has a case for every Icon and no default, so a compiler that checks switches can point out a new
// enumerator without one. A value outside the enum falls through to the plain disc at the end.
Shape IconGlyph(Icon icon) {
    switch (icon) {
        case Icon::Pause: return Union(RoundedBox({35, 50}, {9.5f, 29}, 4), RoundedBox({65, 50}, {9.5f, 29}, 4));
        case Icon::Play: return Grow(Triangle({34, 25}, {34, 75}, {77, 50}), 5);
        case Icon::XRay: return XRayGlyph();
        case Icon::SlowMotion: return SlowMotionGlyph();
        case Icon::Reload: return ReloadGlyph();
        case Icon::ZoomIn: return Magnifier(true);
        case Icon::ZoomOut: return Magnifier(false);
        case Icon::Lock: return LockGlyph(false);
        case Icon::Unlock: return LockGlyph(true);
        case Icon::Star: return StarGlyph();
        // The inside stroke keeps the silhouette of the filled star, so swapping the two icons
        // does not change the size.
        case Icon::StarOutline: return Outline(StarGlyph(), 7, StrokeSide::Inside);
        case Icon::SoundOn: return SoundOnGlyph();
        case Icon::SoundOff: return SoundOffGlyph();
        case Icon::Home: return HomeGlyph();
        case Icon::Menu: return MenuGlyph();
        // The arc runs from -30 to 255 degrees, leaving a gap of 75 for the head.
        case Icon::Retry: return CircularArrow(kMid, 31, 9.5f, -30, 285, 20);
        case Icon::Next: return NextGlyph();
        case Icon::Back: return MirrorX(NextGlyph(), 50);
        case Icon::Close: return Union(Capsule({26, 26}, {74, 74}, 8), Capsule({26, 74}, {74, 26}, 8));
        case Icon::Share: return ShareGlyph();
        case Icon::Video: return VideoGlyph();
        case Icon::Gift: return GiftGlyph();
        case Icon::Target: return TargetGlyph();
        case Icon::Heart: return HeartGlyph();
        // Upright, the cartridge spans y 10 to 90, centred on the point it is turned about, so the
        // tilt keeps it in the middle.
        case Icon::Bullet: return Rotate(Cartridge({50, 90}, 80), 35, kMid);
        case Icon::Ammo: return AmmoGlyph();
        case Icon::Fire: return FireGlyph();
        case Icon::Check: return Union(Capsule({22, 52}, {42, 72}, 8), Capsule({42, 72}, {79, 31}, 8));
        case Icon::Settings: return SettingsGlyph();
        case Icon::Shop: return ShopGlyph();
    }
    return Circle(kMid, 30);
}

}  // namespace content::ui_art
