#include "assets/ui_art/scratches.h"

#include <cmath>
#include <vector>

#include "assets/ui_art/noise.h"
#include "assets/ui_art/painter.h"

namespace content::ui_art {

namespace {

// One gash along a gentle curve from `a` to `b`, widest a little past its start, torn at the edges.
Shape Gash(glm::vec2 a, glm::vec2 b, float bend, float width, std::uint32_t seed) {
    glm::vec2 along = b - a, across = glm::normalize(glm::vec2(-along.y, along.x));
    std::vector<Shape> pieces;
    const int steps = 14;
    glm::vec2 prev{};
    float prevR = 0;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        glm::vec2 p = a + along * t + across * (bend * 4.0f * t * (1 - t));
        float r = width * 0.5f * std::pow(std::sin(3.14159f * std::pow(t, 0.8f)), 0.7f) + 0.4f;
        if (i > 0) pieces.push_back(TaperedCapsule(prev, prevR, p, r));
        prev = p, prevR = r;
    }
    Shape gash = Union(pieces);
    return Displace(gash, [seed](glm::vec2 p) { return FractalNoise(p * 0.45f, seed, 3); }, width * 0.16f, 0.9f);
}

struct Claw {
    glm::vec2 start, end;
    float bend, width;
};

std::vector<Claw> ClawsOf(int variant) {
    switch (variant) {
        case 2:  // a swipe from the upper left, four claws
            return {{{10, 30}, {62, 88}, 5, 7}, {{20, 18}, {76, 80}, 5, 8.5f}, {{32, 10}, {88, 68}, 4, 8}, {{46, 6}, {96, 52}, 3, 6}};
        case 3:  // two short rakes, left low and right high
            return {{{6, 56}, {40, 92}, -3, 6}, {{14, 50}, {48, 86}, -3, 7}, {{22, 46}, {54, 78}, -2, 5.5f},
                    {{60, 8}, {92, 44}, 3, 6.5f}, {{68, 6}, {97, 36}, 3, 5}};
        default:  // three claws down across the middle
            return {{{22, 8}, {44, 92}, -4, 8}, {{38, 6}, {60, 94}, -4, 9.5f}, {{54, 8}, {76, 90}, -3, 8}};
    }
}

}  // namespace

engine::Bitmap MakeClawScratch(int variant, int size) {
    if (variant < 1 || variant > kScratchCount) variant = 1;
    Painter p(size, size);
    p.SetView(size / 100.0f);
    std::uint32_t seed = 40u + static_cast<std::uint32_t>(variant) * 7u;
    for (const Claw& c : ClawsOf(variant)) {
        Shape gash = Gash(c.start, c.end, c.bend, c.width, seed++);
        // Bruised skin around the cut, a dark wet edge, the deep red wound and a wet shine.
        p.Glow(gash, c.width * 0.9f, Hex(0x3a0000, 0.35f));
        p.Fill(Grow(gash, c.width * 0.12f), Paint::Solid(Hex(0x2a0000, 0.85f)));
        glm::vec2 mid = (c.start + c.end) * 0.5f;
        p.Fill(gash, Paint::Radial(mid, glm::length(c.end - c.start) * 0.6f,
                                   {{0, Hex(0xb0100c)}, {0.6f, Hex(0x86080a)}, {1, Hex(0x4a0204)}}));
        p.Fill(Grow(gash, -c.width * 0.28f), Paint::Solid(Hex(0x3c0003, 0.8f)));
        glm::vec2 dir = glm::normalize(c.end - c.start);
        p.Fill(Intersect(Grow(gash, -c.width * 0.18f), Translate(gash, glm::vec2(-dir.y, dir.x) * (-c.width * 0.22f))),
               Paint::Solid(Hex(0xff6a55, 0.35f)));
        // A drip or two running down from the wound.
        Rng rng(seed * 31u);
        for (int d = 0; d < 2; ++d) {
            float t = rng.Range(0.25f, 0.7f);
            glm::vec2 top = c.start + (c.end - c.start) * t + glm::vec2(0, c.width * 0.2f);
            float length = rng.Range(4, 12);
            Shape drip = Union(TaperedCapsule(top, c.width * 0.16f, top + glm::vec2(0, length), c.width * 0.1f),
                               Circle(top + glm::vec2(0, length), c.width * 0.17f));
            p.Fill(drip, Paint::Vertical(top.y, top.y + length, Hex(0x7a0608, 0.95f), Hex(0x9c0c0c, 0.95f)));
        }
    }
    return p.Finish();
}

}  // namespace content::ui_art
