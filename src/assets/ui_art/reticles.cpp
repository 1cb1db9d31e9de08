// The fifteen reticles, from a plain duplex on the first rifle to illuminated range-finding
// patterns on the best. Lines are black like etched glass; illuminated parts glow.
#include "assets/ui_art/reticles.h"

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace content::ui_art {

namespace {

const glm::vec4 kInk = Hex(0x050607, 0.92f);
const glm::vec4 kRed = Hex(0xff2a1a);
const glm::vec4 kGreen = Hex(0x48ff6a);
const glm::vec4 kAmber = Hex(0xffb020);

// Angles turn clockwise on the picture, as y points down: 0 is right, 90 is down.
glm::vec2 Dir(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

// Drawing on the reticle's own grid: the centre at (0, 0), y down, the lens `r` units round.
struct Reticle {
    Painter& p;
    glm::vec2 c;
    float r;

    glm::vec2 At(float x, float y) const { return c + glm::vec2(x, y); }
    Shape Line(float x0, float y0, float x1, float y1, float width) const { return Bar(At(x0, y0), At(x1, y1), width); }
    void Ink(const Shape& s, glm::vec4 color = kInk) const { p.Fill(s, Paint::Solid(color)); }
    // An illuminated mark: a soft halo, then the lit shape with a hot core.
    void Lit(const Shape& s, glm::vec4 color) const {
        p.Glow(s, 14, WithAlpha(color, 0.35f));
        p.Fill(s, Paint::Solid(color));
        p.Fill(Grow(s, -1.2f), Paint::Solid(Shade(color, 0.45f)));
    }
    // A thin cross of `width` leaving `gap` around the centre, out to the lens.
    Shape Cross(float width, float gap = 0) const {
        if (gap <= 0) return Union(Line(-r, 0, r, 0, width), Line(0, -r, 0, r, width));
        return Union({Line(-r, 0, -gap, 0, width), Line(gap, 0, r, 0, width), Line(0, -r, 0, -gap, width),
                      Line(0, gap, 0, r, width)});
    }
    // Heavy posts from the lens edge to `inner`, on the sides in `sides` (0 right, 1 down, 2 left, 3 up).
    Shape Posts(float inner, float width, std::initializer_list<int> sides) const {
        std::vector<Shape> posts;
        for (int s : sides) {
            glm::vec2 d = Dir(s * 90.0f);
            // Runs 10 units past the lens radius so no gap shows at the rim.
            posts.push_back(Bar(c + d * inner, c + d * (r + 10), width));
        }
        return Union(posts);
    }
    // Marks every `step` along both arms, from `from` to `to`: dots, or ticks of `length`.
    Shape Ticks(float from, float to, float step, float length, float width, bool horizontal, bool vertical) const {
        std::vector<Shape> marks;
        // The 0.01 lets the last mark survive rounding in the sum; step must be above 0 or the
        // loop does not end. From 45 to 225 by 45 gives five marks on each side of the centre.
        // Without a length, width is the radius of a dot.
        for (float t = from; t <= to + 0.01f; t += step) {
            for (float sign : {-1.0f, 1.0f}) {
                if (horizontal) marks.push_back(length > 0 ? Line(sign * t, -length / 2, sign * t, length / 2, width)
                                                           : Circle(At(sign * t, 0), width));
                if (vertical) marks.push_back(length > 0 ? Line(-length / 2, sign * t, length / 2, sign * t, width)
                                                         : Circle(At(0, sign * t), width));
            }
        }
        return Union(marks);
    }
};

void Duplex(const Reticle& k) { k.Ink(Union(k.Cross(3), k.Posts(150, 16, {0, 1, 2, 3}))); }

void FineDot(const Reticle& k) {
    k.Ink(Union({k.Cross(2.2f, 14), Circle(k.c, 5), k.Posts(300, 9, {0, 1, 2, 3})}));
}

void MilDot(const Reticle& k) {
    // Length 0 asks for dots of radius 5.5. The posts begin at 270, one 45-unit step after the
    // last dot at 225.
    k.Ink(Union({k.Cross(2.4f), k.Ticks(45, 225, 45, 0, 5.5f, true, true), k.Posts(270, 12, {0, 1, 2, 3})}));
}

void GermanFour(const Reticle& k) {
    Shape posts = k.Posts(60, 22, {0, 1, 2});
    // Its base is as wide as the lower post (22) and sits where that post begins, so the two join
    // into one point ending 8 units below the centre.
    Shape tip = Triangle(k.At(-11, 60), k.At(11, 60), k.At(0, 8));
    k.Ink(Union({posts, tip, k.Line(-k.r, 0, k.r, 0, 2.6f), k.Line(0, -k.r, 0, -60, 2.2f)}));
}

void CircleDot(const Reticle& k) {
    k.Ink(Union({Ring(k.c, 60, 3), Circle(k.c, 4.5f), k.Cross(2.2f, 75), k.Posts(240, 10, {0, 1, 2, 3})}));
}

void Chevron(const Reticle& k) {
    // The cut-out's point lies 22 units below the outer one and its base reaches past 46 to 50, so
    // the bottom opens and two slanting legs remain.
    Shape chevron = Subtract(Triangle(k.At(0, -2), k.At(-32, 46), k.At(32, 46)), Triangle(k.At(0, 20), k.At(-22, 50), k.At(22, 50)));
    std::vector<Shape> drops{chevron};
    // The bars narrow on the way down: 24 wide at y = 102, 12 wide at y = 228.
    for (int i = 1; i <= 4; ++i) drops.push_back(k.Line(-14.0f + i * 2, 60.0f + i * 42, 14.0f - i * 2, 60.0f + i * 42, 4));
    drops.push_back(k.Line(0, 60, 0, 250, 2.4f));
    k.Lit(chevron, kRed);
    k.Ink(Union({Union(drops), k.Line(-k.r, 0, -90, 0, 3), k.Line(90, 0, k.r, 0, 3), k.Posts(330, 12, {0, 2})}));
}

void ChristmasTree(const Reticle& k) {
    std::vector<Shape> tree{k.Cross(2.2f)};
    for (int i = 1; i <= 6; ++i) {
        // Rows widen as they drop: half is 39 at y = 38 and 124 at y = 228. The first row has room
        // for one dot on each side, the last for six.
        float y = i * 38.0f, half = 22.0f + i * 17.0f;
        tree.push_back(k.Line(-half, y, half, y, 2.6f));
        for (float x = 20; x < half; x += 20) {
            tree.push_back(Circle(k.At(x, y), 3.2f));
            tree.push_back(Circle(k.At(-x, y), 3.2f));
        }
    }
    tree.push_back(k.Ticks(40, 200, 40, 16, 2.2f, true, false));
    k.Ink(Union({Union(tree), k.Posts(330, 10, {0, 2, 3})}));
    // Lit after the ink, or the cross would cover the dot.
    k.Lit(Circle(k.c, 3.5f), kRed);
}

void RangeFinder(const Reticle& k) {
    // Stadia: a bracket over and under the centre that frames a 2-metre target at 300 m.
    std::vector<Shape> marks{k.Cross(2.2f, 18), k.Ticks(25, 250, 25, 14, 2.2f, true, true), k.Ticks(50, 250, 50, 26, 2.6f, true, true)};
    // Holds two opposite corners, upper left and lower right; the mirror about the centre adds the
    // other two.
    Shape bracket = Union({k.Line(-120, -150, -60, -150, 3), k.Line(-120, -150, -120, -100, 3),
                           k.Line(60, 150, 120, 150, 3), k.Line(120, 150, 120, 100, 3)});
    marks.push_back(bracket);
    marks.push_back(MirrorX(bracket, k.c.x));
    k.Ink(Union(marks));
}

void RedDotDuplex(const Reticle& k) {
    // The gap of 40 clears the dot's halo, which ends 7 + 14 = 21 units out.
    k.Ink(Union(k.Cross(2.4f, 40), k.Posts(180, 14, {0, 1, 2, 3})));
    k.Lit(Circle(k.c, 7), kRed);
}

void Tactical(const Reticle& k) {
    // The box spans y from 0 to 160, which keeps the lower half of the ring.
    Shape halfRing = Intersect(Ring(k.c, 110, 3.2f), Box(k.At(0, 80), {130, 80}));
    k.Ink(Union({k.Cross(2.2f, 10), k.Ticks(20, 200, 20, 10, 2, true, true), k.Ticks(100, 200, 100, 24, 3, true, true), halfRing,
                 k.Posts(300, 11, {0, 1, 2})}));
}

void GreenBrackets(const Reticle& k) {
    std::vector<Shape> corners;
    for (int i = 0; i < 4; ++i) {
        // One bracket with its corner toward the centre; the quarter turns place it in all four
        // quadrants. The cross starts at 110, beyond the arm ends at 86.
        Shape corner = Union(k.Line(46, 46, 86, 46, 4), k.Line(46, 46, 46, 86, 4));
        corners.push_back(Rotate(corner, i * 90.0f, k.c));
    }
    k.Ink(Union(k.Cross(2, 110), k.Posts(260, 12, {0, 1, 2, 3})));
    k.Lit(Union(Union(corners), Union(k.Line(-30, 0, -10, 0, 3), k.Line(10, 0, 30, 0, 3))), kGreen);
    k.Lit(Circle(k.c, 3), kGreen);
}

void Horseshoe(const Reticle& k) {
    Shape shoe = Arc(k.c, 58, 5, 112, 316);
    std::vector<Shape> ticks{shoe};
    // The ticks cross the 58-unit arc, reaching 14 units to either side; the top has none.
    for (float a : {0.0f, 90.0f, 180.0f}) ticks.push_back(Bar(k.c + Dir(a) * 44.0f, k.c + Dir(a) * 72.0f, 4));
    k.Lit(Union(ticks), kAmber);
    k.Lit(Circle(k.c, 4), kAmber);
    k.Ink(Union({k.Line(-k.r, 0, -90, 0, 3), k.Line(90, 0, k.r, 0, 3), k.Line(0, 90, 0, k.r, 3), k.Posts(300, 12, {0, 1, 2}),
                 k.Ticks(130, 250, 40, 0, 4.5f, true, false)}));
}

void Compass(const Reticle& k) {
    std::vector<Shape> marks{Ring(k.c, 150, 2.6f), Ring(k.c, 300, 3.2f), k.Cross(1.8f, 8)};
    for (int i = 0; i < 36; ++i) {
        // Multiples of 9 are multiples of 3 too, so they must be tested first: 40 units every 90
        // degrees, 24 at the other multiples of 30, 12 elsewhere.
        float len = i % 9 == 0 ? 40.0f : i % 3 == 0 ? 24.0f : 12.0f;
        marks.push_back(Bar(k.c + Dir(i * 10.0f) * 300.0f, k.c + Dir(i * 10.0f) * (300.0f - len), i % 3 == 0 ? 3.2f : 2.0f));
    }
    k.Ink(Union(marks));
    k.Lit(Circle(k.c, 3), kRed);
}

void Pso(const Reticle& k) {
    // A chevron over a range-finding curve, with the deflection scale to the left and right.
    Shape main = Polygon({k.At(0, 0), k.At(-16, 30), k.At(-9, 30), k.At(0, 13), k.At(9, 30), k.At(16, 30)});
    std::vector<Shape> marks;
    for (int i = 1; i <= 3; ++i) {
        float y = 60.0f + i * 46;
        marks.push_back(Polygon({k.At(0, y - 24), k.At(-12, y), k.At(-6, y), k.At(0, y - 12), k.At(6, y), k.At(12, y)}));
    }
    for (int i = 1; i <= 10; ++i) {
        float x = i * 22.0f, len = i % 5 == 0 ? 26.0f : 14.0f;
        marks.push_back(k.Line(x, 0, x, -len, 2.4f));
        marks.push_back(k.Line(-x, 0, -x, -len, 2.4f));
    }
    marks.push_back(k.Line(-220, 0, 220, 0, 2.4f));
    std::vector<glm::vec2> curve;
    for (int i = 0; i <= 20; ++i) {
        float x = -190.0f + i * 7.0f;
        // The gap to the base line at 150 shrinks from 40 (x = -190) to about 13 (x = -50). The
        // divisor stays at 70 or more over this range.
        curve.push_back(k.At(x, 150.0f - 2800.0f / (x + 260.0f)));
    }
    for (size_t i = 1; i < curve.size(); ++i) marks.push_back(Capsule(curve[i - 1], curve[i], 1.4f));
    marks.push_back(k.Line(-190, 150, -50, 150, 2.4f));
    k.Ink(Union(marks));
    k.Lit(main, kRed);
}

void Elite(const Reticle& k) {
    std::vector<Shape> grid{k.Cross(1.6f, 24), Ring(k.c, 230, 2)};
    for (int i = 1; i <= 9; ++i) {
        float t = i * 22.0f;
        float len = i % 5 == 0 ? 20.0f : 10.0f;
        grid.push_back(k.Line(t, -len / 2, t, len / 2, 1.8f));
        grid.push_back(k.Line(-t, -len / 2, -t, len / 2, 1.8f));
        grid.push_back(k.Line(-len / 2, t, len / 2, t, 1.8f));
        // Above the centre the scale stops at the fifth mark, 110 units out.
        if (i <= 5) grid.push_back(k.Line(-len / 2, -t, len / 2, -t, 1.8f));
    }
    for (int row = 1; row <= 6; ++row) {
        // Rows sit at 33, 55 and so on to 143, halfway between the marks of the lower arm, with 3
        // dots in the first and 13 in the last.
        for (int col = -row; col <= row; ++col) grid.push_back(Circle(k.At(col * 22.0f, row * 22.0f + 11), 1.8f));
    }
    for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) grid.push_back(Bar(k.c + Dir(a) * 230.0f, k.c + Dir(a) * 330.0f, 6));
    k.Ink(Union({Union(grid), k.Posts(330, 10, {0, 1, 2, 3})}));
    k.Lit(Union(Circle(k.c, 3.5f), Ring(k.c, 14, 2)), kRed);
}

}  // namespace

void PaintReticle(Painter& p, int gunId, glm::vec2 centre, float lensRadius) {
    using Draw = void (*)(const Reticle&);
    static constexpr Draw kReticles[] = {Duplex,  FineDot,       MilDot,        GermanFour, CircleDot,
                                         Chevron, ChristmasTree, RangeFinder,   RedDotDuplex, Tactical,
                                         GreenBrackets, Horseshoe, Compass, Pso, Elite};
    static_assert(std::size(kReticles) == 15);
    // An id outside 1..15 gets the duplex. A new reticle needs the 15 changed here as well as in
    // the assert.
    int index = gunId >= 1 && gunId <= 15 ? gunId - 1 : 0;
    // The patterns use fixed distances, with posts starting up to 330 units out, so lensRadius
    // moves only the outer ends of lines and posts and should be larger than that.
    kReticles[index](Reticle{p, centre, lensRadius});
}

}  // namespace content::ui_art
