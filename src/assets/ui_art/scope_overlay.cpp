#include "assets/ui_art/scope_overlay.h"

#include "assets/ui_art/painter.h"
#include "assets/ui_art/reticles.h"

namespace content::ui_art {

namespace {

constexpr glm::vec2 kCentre{500, 500};
constexpr float kLens = 468;

// The coating's glint colour: cool on the first guns, green on the middle ones, amber on the best.
glm::vec4 CoatingOf(int gunId) {
    if (gunId <= 5) return Hex(0x8cc4ff);
    if (gunId <= 10) return Hex(0x7dffc8);
    return Hex(0xffc46b);
}

}  // namespace

engine::Bitmap MakeScopeOverlay(int gunId, int size) {
    if (gunId < 1 || gunId > kScopeCount) gunId = 1;
    Painter p(size, size);
    p.SetView(size / 1000.0f);

    PaintReticle(p, gunId, kCentre, kLens);

    // Lens edge: the tube's inside darkening toward the rim, then the rim itself.
    float inner = kLens * 0.62f;
    p.Fill(Ring(kCentre, (kLens + inner) * 0.5f, kLens - inner + 4),
           Paint::Radial(kCentre, kLens, {{0.62f, Hex(0x000000, 0)}, {0.8f, Hex(0x000000, 0.16f)},
                                          {0.92f, Hex(0x000000, 0.55f)}, {0.975f, Hex(0x000000, 0.9f)},
                                          {1, Hex(0x000000)}}));
    glm::vec4 coating = CoatingOf(gunId);
    p.Glow(Arc(kCentre, kLens * 0.9f, 5, 196, 58), 22, WithAlpha(coating, 0.10f));
    p.Fill(Arc(kCentre, kLens * 0.9f, 3, 200, 50), Paint::Solid(WithAlpha(coating, 0.16f)));
    p.Glow(Arc(kCentre, kLens * 0.92f, 4, 18, 34), 18, WithAlpha(coating, 0.06f));
    p.Fill(Ring(kCentre, kLens * 0.955f, 1.6f), Paint::Solid(Hex(0xffffff, 0.05f)));

    p.Fill(Complement(Circle(kCentre, kLens)), Paint::Solid(Hex(0x000000)));
    return p.Finish();
}

}  // namespace content::ui_art
