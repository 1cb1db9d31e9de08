/*
 * Paints a small landscape for a level number, back to front on a 160 x 90 grid: sky, far range,
 * hills, trees, dinosaur, foreground, weather, then the card's edge. The level picks an
 * environment, the environment picks a palette, and a random generator seeded from the level
 * places the scattered parts. Helper functions build silhouettes in grid units, and the main
 * function colours and layers them. The generator is read in sequence, so adding or moving one
 * draw shifts what is placed after it.
 */
#include "assets/ui_art/thumbnails.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "assets/ui_art/noise.h"
#include "assets/ui_art/painter.h"
#include "assets/vocabulary.h"

namespace content::ui_art {

namespace {

struct Palette {
    glm::vec4 skyTop, skyLow, sun, far, mid, near, ground, foliage, accent;
};

Palette PaletteOf(Environment env) {
    switch (env) {
        case Environment::Forest:
            return {Hex(0x3f86c9), Hex(0xf6d9a0), Hex(0xfff4d0), Hex(0x7d9cb2), Hex(0x4f7a55), Hex(0x2f5a32), Hex(0x3c6b2a),
                    Hex(0x1f4424), Hex(0x8bc34a)};
        case Environment::Desert:
            return {Hex(0x3b8fd6), Hex(0xffd08a), Hex(0xfff1c4), Hex(0xd59a6a), Hex(0xc47a45), Hex(0xa45a2c), Hex(0xe2ad6b),
                    Hex(0x5d7a33), Hex(0xf3c47f)};
        case Environment::Snow:
            return {Hex(0x6f9cc9), Hex(0xe6eef6), Hex(0xffffff), Hex(0xaec3d8), Hex(0x8aa6bf), Hex(0x5e7f99), Hex(0xf2f6fa),
                    Hex(0x2e4d3e), Hex(0xffffff)};
        case Environment::Rain:
            return {Hex(0x37434f), Hex(0x8a98a3), Hex(0xc9d3da), Hex(0x55656f), Hex(0x3b4d45), Hex(0x263a2c), Hex(0x2f4a28),
                    Hex(0x17301b), Hex(0x6f8f5a)};
    }
    // Reached only for a value outside the four enumerators; the call ends at once because Forest
    // has its own case.
    return PaletteOf(Environment::Forest);
}

// A skyline y(x) on the 160 x 90 design grid (y down): `base` plus noise of `amplitude`.
Shape Ridge(float base, float amplitude, float frequency, std::uint32_t seed, float bottom = 95) {
    // Noise from -1 to 1 maps to a line between `base` and `base - amplitude`, so a base of 60
    // with amplitude 10 stays between y 50 and 60. The seed also picks the row of noise sampled,
    // so equal seed and frequency give the same peaks at the same x, which the snow caps rely on.
    auto height = [=](float x) { return base - amplitude * (0.5f + 0.5f * FractalNoise({x * frequency, 0.37f * seed}, seed, 4)); };
    return Terrain(height, -2, 162, bottom);
}

Shape Pine(glm::vec2 foot, float h) {
    float w = h * 0.36f;
    std::vector<Shape> tiers{Box({foot.x, foot.y - h * 0.06f}, {h * 0.03f, h * 0.08f})};
    for (int i = 0; i < 3; ++i) {
        // For h = 10 the tier tops stand 10, 7.8 and 5.6 above the foot and their bases 4.8, 2.9
        // and 1.0, so each tier starts above the base of the one before and no gap shows.
        float top = foot.y - h * (1.0f - i * 0.22f), base = foot.y - h * (0.48f - i * 0.19f);
        float half = w * (0.55f + i * 0.22f);
        tiers.push_back(Triangle({foot.x, top}, {foot.x - half, base}, {foot.x + half, base}));
    }
    return Union(tiers);
}

Shape Broadleaf(glm::vec2 foot, float h) {
    Shape trunk = Bar(foot, foot - glm::vec2(0, h * 0.5f), h * 0.07f);
    // The main circle spans 0.38 h to 0.98 h above the foot, so it hides the trunk's end at 0.5 h.
    Shape crown = SmoothUnion({Circle(foot - glm::vec2(0, h * 0.68f), h * 0.3f), Circle(foot - glm::vec2(h * 0.2f, h * 0.52f), h * 0.22f),
                               Circle(foot - glm::vec2(-h * 0.2f, h * 0.55f), h * 0.22f)},
                              h * 0.1f);
    return Union(trunk, crown);
}

Shape Cactus(glm::vec2 foot, float h) {
    float r = h * 0.09f;
    // The rounded cap adds r beyond the end point, so stopping at h - r makes the whole cactus h
    // tall.
    Shape trunk = Capsule(foot, foot - glm::vec2(0, h - r), r);
    Shape left = Union(Capsule(foot - glm::vec2(0, h * 0.45f), foot - glm::vec2(h * 0.22f, h * 0.45f), r * 0.75f),
                       Capsule(foot - glm::vec2(h * 0.22f, h * 0.45f), foot - glm::vec2(h * 0.22f, h * 0.72f), r * 0.75f));
    // Offsets are subtracted from the foot, so a negative x here puts this arm on the right. Both
    // capsules of an arm share the elbow point.
    Shape right = Union(Capsule(foot - glm::vec2(0, h * 0.3f), foot - glm::vec2(-h * 0.2f, h * 0.3f), r * 0.7f),
                        Capsule(foot - glm::vec2(-h * 0.2f, h * 0.3f), foot - glm::vec2(-h * 0.2f, h * 0.55f), r * 0.7f));
    return Union({trunk, left, right});
}

// The levels whose headline quarry is a plant-eater (a herd of Parasaurolophus, Triceratops and
// kin); the others lead with a hunter.
constexpr std::array<int, 6> kHerbivoreLevels{1, 3, 5, 10, 13, 15};

// A dinosaur in profile facing right, standing on `foot` (between its feet), `h` tall.
Shape Dinosaur(glm::vec2 foot, float h, bool herbivore) {
    // Body coordinates in units of h, x forward and y up, with the sign turned for the grid's
    // downward y. With foot (100, 82) and h = 36, at(0.5, 0.88) is about (118, 50.3).
    auto at = [&](float x, float y) { return foot + glm::vec2(x, -y) * h; };
    if (herbivore) {  // a crested plant-eater on four legs, head up from grazing
        Shape body = Rotate(Ellipse(at(0, 0.55f), glm::vec2(0.36f, 0.2f) * h), -6, at(0, 0.55f));
        Shape neck = TaperedCapsule(at(0.26f, 0.62f), 0.11f * h, at(0.42f, 0.86f), 0.06f * h);
        Shape head = Rotate(Ellipse(at(0.5f, 0.88f), glm::vec2(0.11f, 0.055f) * h), 18, at(0.5f, 0.88f));
        // The crest's tip reaches 1.08 h, so this animal stands slightly above the height asked
        // for.
        Shape crest = TaperedCapsule(at(0.46f, 0.92f), 0.035f * h, at(0.24f, 1.08f), 0.02f * h);
        Shape tail = TaperedCapsule(at(-0.26f, 0.6f), 0.12f * h, at(-0.92f, 0.5f), 0.015f * h);
        Shape thigh = TaperedCapsule(at(-0.12f, 0.55f), 0.13f * h, at(-0.08f, 0.26f), 0.06f * h);
        Shape shin = TaperedCapsule(at(-0.08f, 0.26f), 0.055f * h, at(-0.12f, 0.02f), 0.04f * h);
        Shape fore = TaperedCapsule(at(0.2f, 0.5f), 0.05f * h, at(0.24f, 0.02f), 0.03f * h);
        // The blend radius scales with h, so the joints look alike on the 14 unit and the 36 unit
        // animal.
        return SmoothUnion({body, neck, head, crest, tail, thigh, shin, fore}, 0.05f * h);
    }
    // A theropod
    Shape body = Rotate(Ellipse(at(0, 0.6f), glm::vec2(0.3f, 0.17f) * h), -12, at(0, 0.6f));
    Shape neck = TaperedCapsule(at(0.2f, 0.66f), 0.12f * h, at(0.36f, 0.88f), 0.09f * h);
    Shape head = RoundedBox(at(0.47f, 0.9f), glm::vec2(0.16f, 0.08f) * h, 0.05f * h);
    Shape jaw = Bar(at(0.36f, 0.8f), at(0.58f, 0.82f), 0.04f * h);
    Shape tail = TaperedCapsule(at(-0.22f, 0.62f), 0.12f * h, at(-0.9f, 0.78f), 0.015f * h);
    Shape thigh = TaperedCapsule(at(-0.02f, 0.55f), 0.11f * h, at(0.04f, 0.28f), 0.06f * h);
    Shape shin = TaperedCapsule(at(0.04f, 0.28f), 0.055f * h, at(-0.04f, 0.03f), 0.035f * h);
    Shape thigh2 = TaperedCapsule(at(-0.1f, 0.55f), 0.1f * h, at(-0.16f, 0.3f), 0.055f * h);
    Shape shin2 = TaperedCapsule(at(-0.16f, 0.3f), 0.05f * h, at(-0.1f, 0.03f), 0.032f * h);
    Shape arm = Capsule(at(0.22f, 0.6f), at(0.3f, 0.5f), 0.022f * h);
    return SmoothUnion({body, neck, head, jaw, tail, thigh, shin, thigh2, shin2, arm}, 0.04f * h);
}

}  // namespace

// The rainy levels are in the forest table too, so rain has to be tested before the forest
// fallback: level 4 gives Rain, level 8 gives Forest. A number in none of the tables also gives
// Forest.
Environment EnvironmentOfLevel(int level) {
    using level_tables::Contains;
    if (Contains(level_tables::kDesert, level)) return Environment::Desert;
    if (Contains(level_tables::kSnow, level)) return Environment::Snow;
    if (Contains(level_tables::kRainy, level)) return Environment::Rain;
    return Environment::Forest;
}

engine::Bitmap MakeLevelThumbnail(int level, int width, int height) {
    // Done before the lookups, so environment, seed and sniper view all agree: level 21 gives
    // exactly the picture of level 1.
    if (level < 1 || level > kLevelCount) level = 1;
    Environment env = EnvironmentOfLevel(level);
    bool sniper = level_tables::Contains(level_tables::kSniper, level);
    Palette c = PaletteOf(env);
    // Seeds of different levels lie at least 13 apart, so the offsets of 3 and 9 used for the
    // nearer ridges never land on another level's seed.
    auto seed = static_cast<std::uint32_t>(level * 13 + 5);
    Rng rng(seed);

    Painter p(width, height);
    // A 160 x 90 grid, centred, covering the picture at any aspect.
    float scale = std::max(width / 160.0f, height / 90.0f);
    // 384 x 216 gives scale 2.4 and no offset. 216 x 216 also gives 2.4, with an x offset of -84,
    // so the sides are cropped equally.
    p.SetView(scale, {(width - 160 * scale) * 0.5f, (height - 90 * scale) * 0.5f});
    // Leaves 0.8 units free inside the grid for the outer stroke. The sky fill with this shape
    // decides which pixels are covered; later layers use Atop, which colours only covered pixels,
    // so hills and trees that run past the edge are cut to the rounded card.
    Shape frame = RoundedBox({80, 45}, {79.2f, 44.2f}, 6);

    // Sky and sun: dawn, noon and dusk by level; no sun through the rain.
    p.Fill(frame, Paint::Vertical(0, 62, c.skyTop, c.skyLow));
    // Braces evaluate their arguments left to right, so x takes the first random number; with
    // parentheses the order would be up to the compiler and the picture could differ between
    // builds.
    glm::vec2 sun{rng.Range(28, 132), rng.Range(16, 34)};
    if (env != Environment::Rain) {
        p.Glow(Circle(sun, 6), 34, WithAlpha(c.sun, 0.45f), Painter::Blend::Atop);
        p.Fill(Circle(sun, 6.5f), Paint::Solid(WithAlpha(c.sun, 0.95f)), Painter::Blend::Atop);
    } else {
        for (int i = 0; i < 5; ++i) {
            glm::vec2 cloud{rng.Range(0, 160), rng.Range(4, 26)};
            p.Fill(Ellipse(cloud, {rng.Range(22, 38), rng.Range(6, 10)}), Paint::Solid(Hex(0x2a343d, 0.45f)), Painter::Blend::Atop);
        }
    }

    // Far range, with snow caps in the cold.
    Shape far = Ridge(sniper ? 52 : 46, 20, 0.045f, seed);
    // With y running down, the larger base on sniper levels sets this range 6 units lower and
    // leaves more sky.
    p.Fill(far, Paint::Vertical(26, 60, Shade(c.far, 0.12f), c.far), Painter::Blend::Atop);
    if (env == Environment::Snow) {
        // Same seed and frequency as the far range, so this line follows its peaks from slightly
        // above, and its bottom at 44 ends the snow. Where the range peaks at y 30 the cap line is
        // at 25.6, so snow covers 30 to 44; where the range stays below 44 there is none.
        p.Fill(Intersect(far, Ridge(40, 18, 0.045f, seed, 44)), Paint::Solid(Hex(0xffffff, 0.85f)), Painter::Blend::Atop);
    }
    if (env == Environment::Desert) {  // flat-topped mesas
        for (int i = 0; i < 3; ++i) {
            float x = rng.Range(10, 150), w = rng.Range(10, 20), top = rng.Range(38, 48);
            // `w` is half the width at the foot: w = 10 gives a foot 20 wide and a top 14 wide.
            Shape mesa = Polygon({{x - w, 64}, {x - w * 0.7f, top}, {x + w * 0.7f, top}, {x + w, 64}});
            p.Fill(mesa, Paint::Vertical(top, 64, Shade(c.mid, 0.08f), Shade(c.mid, -0.1f)), Painter::Blend::Atop);
        }
    }
    // Haze over the distance.
    p.Fill(frame, Paint::Vertical(40, 66, WithAlpha(c.skyLow, 0), WithAlpha(c.skyLow, 0.45f)), Painter::Blend::Atop);

    // Mid hills with a far dinosaur on a sniper level.
    Shape mid = Ridge(sniper ? 66 : 60, 10, 0.06f, seed + 3);
    // Painted after the haze, so the hills keep their full colour while the far range fades.
    p.Fill(mid, Paint::Vertical(50, 72, c.mid, Shade(c.mid, -0.15f)), Painter::Blend::Atop);
    // Feet fall up to 6 units below this, at y 58 to 64 or 64 to 70, around the lowest level of
    // the hill line (60 or 66).
    float treeLine = sniper ? 64 : 58;
    for (int i = 0; i < (sniper ? 14 : 22); ++i) {
        float x = rng.Range(-4, 164), h = rng.Range(7, 13) * (sniper ? 0.8f : 1.1f);
        glm::vec2 foot{x, treeLine + rng.Range(0, 6)};
        // In forest every third tree is broadleaf (i = 0, 3, 6 and so on); snow and rain get pines
        // only.
        Shape tree = env == Environment::Desert ? Cactus(foot, h * 0.6f)
                     : (env == Environment::Forest && i % 3 == 0) ? Broadleaf(foot, h)
                                                                  : Pine(foot, h);
        p.Fill(tree, Paint::Solid(Shade(c.foliage, 0.12f)), Painter::Blend::Atop);
        // Taking away the same tree moved down leaves a strip along its upper edges, 0.7 units
        // deep for h = 10.
        if (env == Environment::Snow) p.Fill(Subtract(tree, Translate(tree, {0, h * 0.07f})), Paint::Solid(Hex(0xffffff, 0.8f)), Painter::Blend::Atop);
    }
    const bool herbivore = level_tables::Contains(kHerbivoreLevels, level);
    // Either branch draws one random number, so the sequence stays in step. The near animal's feet
    // are at 82, the lowest level of the foreground line, so the ground painted later covers them.
    glm::vec2 dinoFoot = sniper ? glm::vec2(rng.Range(60, 110), 68) : glm::vec2(rng.Range(96, 120), 82);
    float dinoH = sniper ? 14 : 36;
    Shape dino = Dinosaur(dinoFoot, dinoH, herbivore);
    // With no offset the shadow spreads evenly round the outline and sets the dark body off from
    // the hills.
    p.Shadow(dino, {0, 0}, 1.5f, Hex(0x000000, 0.25f), Painter::Blend::Atop);
    p.Fill(dino, Paint::Vertical(dinoFoot.y - dinoH, dinoFoot.y, Hex(0x24282a), Hex(0x121516)), Painter::Blend::Atop);
    p.Fill(Intersect(dino, Translate(dino, {-0.5f, 0.6f})), Paint::Solid(Hex(0x3d4447, 0.8f)), Painter::Blend::Atop);
    // Keeps only points whose upper left neighbour lies outside the body, which makes a sunlit rim
    // along the back and tail.
    p.Fill(Subtract(dino, Translate(dino, {0.5f, 0.7f})), Paint::Solid(WithAlpha(c.sun, 0.5f)), Painter::Blend::Atop);

    // Foreground ground and, on assault levels, trees close by at the sides.
    Shape ground = Ridge(82, 6, 0.08f, seed + 9);
    p.Fill(ground, Paint::Vertical(74, 90, c.ground, Shade(c.ground, -0.3f)), Painter::Blend::Atop);
    if (!sniper) {
        for (float x : {rng.Range(-6, 12), rng.Range(146, 166)}) {
            // The feet lie below the grid's bottom at 90, so the trunks run out of the picture;
            // the pine still reaches up to y 24.
            Shape tree = env == Environment::Desert ? Cactus({x, 92}, 36) : Pine({x, 94}, 70);
            p.Fill(tree, Paint::Solid(Shade(c.foliage, -0.35f)), Painter::Blend::Atop);
        }
    }

    // Weather.
    if (env == Environment::Rain) {
        for (int i = 0; i < 90; ++i) {
            // Each streak falls 8 units and drifts 2.2 to the left, so starts reach past the top
            // and sides to keep the rain from thinning at the edges.
            glm::vec2 a{rng.Range(-10, 170), rng.Range(-10, 90)};
            p.Fill(Capsule(a, a + glm::vec2(-2.2f, 8), 0.22f), Paint::Solid(Hex(0xdfe8f0, 0.35f)), Painter::Blend::Atop);
        }
        p.Fill(frame, Paint::Vertical(50, 90, Hex(0x9aa8b2, 0.0f), Hex(0x9aa8b2, 0.25f)), Painter::Blend::Atop);
    } else if (env == Environment::Snow) {
        for (int i = 0; i < 70; ++i) {
            glm::vec2 a{rng.Range(0, 160), rng.Range(0, 90)};
            p.Fill(Circle(a, rng.Range(0.35f, 0.8f)), Paint::Solid(Hex(0xffffff, 0.8f)), Painter::Blend::Atop);
        }
    } else if (env == Environment::Desert) {
        p.Fill(frame, Paint::Vertical(30, 90, Hex(0xffb060, 0.0f), Hex(0xffb060, 0.18f)), Painter::Blend::Atop);
    }

    // Vignette, rim light and a dark edge so the card reads on any background.
    p.Fill(frame, Paint::Radial({80, 42}, 95, {{0.55f, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.45f)}}), Painter::Blend::Atop);
    p.Stroke(frame, 1.0f, StrokeSide::Inside, Paint::Vertical(0, 90, Hex(0xffffff, 0.45f), Hex(0xffffff, 0.08f)));
    // Not Atop: this ring lies outside the covered pixels, where Atop would paint nothing. Its 0.6
    // fits in the 0.8 margin around the frame.
    p.Stroke(frame, 0.6f, StrokeSide::Outside, Paint::Solid(Hex(0x000000, 0.6f)));
    return p.Finish();
}

}  // namespace content::ui_art
