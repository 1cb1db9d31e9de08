// Sights and scopes, and the accessory rails.
#include <algorithm>
#include <cmath>

#include "assets/guns/rifle_designer.h"

namespace content {

namespace {

using Model = GunModelDef;

// A lens facing out of the front (or back) of an optic at z: a dark centre in a lighter rim,
// standing a hair proud of the housing's end so the two never fight over depth.
void Lens(Designer& d, float z, float r, bool front) {
    // Draws at the design's sightHeight, so an optic must set that before it calls this. `z` is
    // the end face of the housing, and the glass reaches 1.2 mm beyond it.
    PartBuilder& g = d.Part("Lens", PartRole::Glass);
    const float out = z + (front ? 0.0012f : -0.0012f), in = z;
    const glm::vec4 glass = d.Color(PartRole::Glass), rim = glm::mix(glass, glm::vec4(0.45f, 0.62f, 0.7f, 1.0f), 0.55f);
    g.SetTransform(Translate({0, d.design.sightHeight, 0}));
    auto disc = [&](float r0, float r1, glm::vec4 c) {
        // Front and back profiles list their points in opposite order so that both run towards +Z,
        // like the other lathe profiles here, although `out` lies behind `in` on a rear lens.
        const glm::vec2 faceFront[] = {{in, r0}, {in, r1}, {out, r1}, {out, r0}};
        const glm::vec2 faceBack[] = {{out, r0}, {out, r1}, {in, r1}, {in, r0}};
        g.Lathe(front ? std::span<const glm::vec2>(faceFront) : std::span<const glm::vec2>(faceBack), 14, c);
    };
    // The dark disc ends where the rim begins, at 0.62 of the radius, so the two colours meet
    // without overlapping.
    disc(0.0f, r * 0.62f, glass);
    disc(r * 0.62f, r, rim);
    g.SetTransform(glm::mat4(1.0f));
}

// A knob of radius r standing `height` out along `dir` from the tube's surface point `at`.
void Turret(Designer& d, glm::vec3 at, glm::vec3 dir, float r, float height) {
    PartBuilder& b = d.Part("Scope", PartRole::Metal);
    // The body stops at 70% of the height, where the cap, 5% wider and in the accent part, takes
    // over: a 0.016 knob has 0.0112 of body. The foot has no closing ring at radius 0, as callers
    // sink it into the tube.
    const glm::vec2 body[] = {{0, r * 0.8f}, {0, r}, {height * 0.7f, r}, {height * 0.7f, 0}};
    LatheAlong(b, at, dir, body, 10, d.Color(PartRole::Metal));
    PartBuilder& cap = d.Part("ScopeTrim", PartRole::Accent);
    const glm::vec2 top[] = {{height * 0.7f, 0}, {height * 0.7f, r * 1.05f}, {height, r * 1.05f}, {height, 0}};
    LatheAlong(cap, at, dir, top, 12, d.Color(PartRole::Accent));
}

// Scope rings on bases standing on the receiver top.
void Mounts(Designer& d, float z0, float z1, float tubeR) {
    PartBuilder& m = d.Part("ScopeMounts", PartRole::Metal);
    const float y = d.design.sightHeight, base = d.receiverTop;
    for (float z : {z0, z1}) {
        Tube(m, z - 0.008f, z + 0.008f, tubeR + 0.003f, d.Color(PartRole::Metal), 12, y);
        // The block fills the gap between receiver and tube plus 2 mm into each, so no light shows
        // at the joints. With a bolt sniper's plain scope at scale 1.0 the gap is 0.0368 - 0.017 =
        // 0.0198 and the block 0.0238 tall.
        m.Box({0, (base + y - tubeR) * 0.5f, z}, {0.02f, y - tubeR - base + 0.004f, 0.016f}, 0.002f, d.Color(PartRole::Metal));
    }
}

// A riflescope: eyepiece, tube, turrets and objective bell; the tactical kind is thicker, with
// tall turrets, a side knob and a sunshade.
void Riflescope(Designer& d, float centre, bool tactical, float scale) {
    // The model's `scope` value scales the length, with 0.5 as the least that counts: a sniper
    // scope is 0.30 long at 1.0 and 0.15 at 0.5 or below.
    const float L = (d.sniper ? 0.30f : 0.2f) * std::max(d.model.scope, 0.5f) * scale;
    const float tube = tactical ? 0.0165f : 0.0127f, eye = tactical ? 0.0205f : 0.0185f;
    const float R = (tactical ? 0.0255f : 0.0205f) + 0.005f * (d.model.scope - 1.0f) * scale;
    // The axis is placed so that the widest part, the bell, clears the receiver top by 12 mm.
    // Everything below that draws on the axis reads this value.
    d.design.sightHeight = d.receiverTop + R + 0.012f;
    const float z0 = centre - L * 0.5f, z1 = centre + L * 0.5f, shade = tactical ? 0.05f : 0.0f;
    PartBuilder& s = d.Part("Scope", PartRole::Metal);
    const glm::vec2 rings[] = {{z0, 0}, {z0, eye - 0.002f}, {z0 + 0.004f, eye}, {z0 + 0.055f, eye}, {z0 + 0.08f, tube},
                               {z1 - 0.1f - shade, tube}, {z1 - 0.05f - shade, R}, {z1, R}, {z1, 0}};
    s.SetTransform(Translate({0, d.design.sightHeight, 0}));
    s.Lathe(rings, 16, d.Color(PartRole::Metal));
    s.SetTransform(glm::mat4(1.0f));
    PartBuilder& trim = d.Part("ScopeTrim", PartRole::Accent);
    Tube(trim, z0 + 0.02f, z0 + 0.03f, eye + 0.0008f, d.Color(PartRole::Accent), 16, d.design.sightHeight);
    Tube(trim, z1 - 0.012f, z1 - 0.004f, R + 0.0008f, d.Color(PartRole::Accent), 16, d.design.sightHeight);
    // The middle of the thin tube, between the eyepiece's taper and the bell's. On a 0.30 scope
    // that is 0.14 from the rear, or 0.115 on the tactical kind, whose sunshade takes 0.05 of the
    // tube.
    const float mid = z0 + 0.08f + (z1 - 0.1f - shade - z0 - 0.08f) * 0.5f;
    const glm::vec3 axis(0, d.design.sightHeight, mid);
    const float tr = tactical ? 0.0135f : 0.0105f, th = tactical ? 0.024f : 0.016f;
    // Starting at 0.8 of the tube's radius sinks the turret's flat foot into the curved surface.
    Turret(d, axis + glm::vec3(0, tube * 0.8f, 0), {0, 1, 0}, tr, th);
    Turret(d, axis + glm::vec3(tube * 0.8f, 0, 0), {1, 0, 0}, tr * 0.9f, th * 0.9f);
    if (tactical) Turret(d, axis + glm::vec3(-tube * 0.8f, 0, 0), {-1, 0, 0}, tr * 1.1f, th * 0.7f);
    Lens(d, z1, R - 0.003f, true);
    Lens(d, z0, eye - 0.004f, false);
    // On a plain 0.30 scope the rings stand 0.051 either side of the middle and cover 0.081 to
    // 0.199 of the length, just inside the thin tube's 0.08 to 0.20.
    Mounts(d, mid - L * 0.17f, mid + L * 0.17f, tube);
    d.design.sightRear = z0;
}

void IronSights(Designer& d) {
    const glm::vec4 metal = d.Color(PartRole::Metal);
    PartBuilder& s = d.Part("Sights", PartRole::Metal);
    // The front sight goes 2 cm ahead of the forend, which is where an assault rifle has its gas
    // block, but no nearer than 2 cm to the barrel's end.
    const float fz = std::min(d.forendEnd + 0.02f, d.barrelEnd - 0.02f), top = d.receiverTop + 0.026f;
    const glm::vec2 tower[] = {{fz - 0.018f, 0.008f}, {fz + 0.016f, 0.008f}, {fz + 0.005f, top}, {fz - 0.005f, top}};
    s.Extrude(tower, 0.0055f, 0.0015f, metal);
    s.Box({0, top + 0.006f, fz}, {0.0032f, 0.012f, 0.0032f}, 0.0f, metal);
    for (float x : {-0.009f, 0.009f}) s.Box({x, top + 0.004f, fz}, {0.0025f, 0.014f, 0.008f}, 0.0f, metal);
    const float rz = d.bullpup ? d.receiverFront - 0.16f : d.receiverRear + 0.035f;
    s.Box({0, d.receiverTop + 0.011f, rz}, {0.03f, 0.018f, 0.032f}, 0.003f, metal);
    for (float x : {-0.007f, 0.007f}) s.Box({x, d.receiverTop + 0.026f, rz}, {0.004f, 0.014f, 0.012f}, 0.001f, metal);
    // This is 2 mm under the tip of the front post and 3 mm above the rear posts, so the line
    // passes over the rear sight and meets the front post near its tip.
    d.design.sightHeight = top + 0.01f;
    d.design.sightRear = rz;
}

void RedDot(Designer& d, float cz) {
    const glm::vec4 metal = d.Color(PartRole::Metal);
    // The same height over the receiver as the iron sights' line, 0.026 + 0.01.
    const float y = d.receiverTop + 0.036f;
    d.design.sightHeight = y;
    PartBuilder& s = d.Part("Sights", PartRole::Metal);
    s.Box({0, d.receiverTop + 0.01f, cz}, {0.026f, 0.02f, 0.05f}, 0.003f, metal);
    const glm::vec2 tube[] = {{cz - 0.032f, 0}, {cz - 0.032f, 0.015f}, {cz + 0.018f, 0.015f}, {cz + 0.026f, 0.0185f}, {cz + 0.036f, 0.0185f}, {cz + 0.036f, 0}};
    s.SetTransform(Translate({0, y, 0}));
    s.Lathe(tube, 14, metal);
    s.SetTransform(glm::mat4(1.0f));
    Rod(d.Part("ScopeTrim", PartRole::Accent), {0.014f, y, cz}, {0.026f, y, cz}, 0.006f, d.Color(PartRole::Accent), 10);
    Lens(d, cz + 0.036f, 0.016f, true);
    Lens(d, cz - 0.032f, 0.013f, false);
    d.design.sightRear = cz - 0.032f;
}

void Holographic(Designer& d, float cz) {
    const glm::vec4 metal = d.Color(PartRole::Metal);
    const float b = d.receiverTop;
    PartBuilder& s = d.Part("Sights", PartRole::Metal);
    s.Box({0, b + 0.009f, cz}, {0.036f, 0.018f, 0.09f}, 0.004f, metal);
    for (float x : {-0.0165f, 0.0165f}) s.Box({x, b + 0.034f, cz + 0.012f}, {0.005f, 0.036f, 0.052f}, 0.002f, metal);
    s.Box({0, b + 0.053f, cz + 0.012f}, {0.038f, 0.006f, 0.052f}, 0.002f, metal);
    PartBuilder& glass = d.Part("Lens", PartRole::Glass);
    glass.Box({0, b + 0.033f, cz + 0.03f}, {0.028f, 0.032f, 0.002f}, 0.0f, d.Color(PartRole::Glass));
    PartBuilder& trim = d.Part("ScopeTrim", PartRole::Accent);
    for (float x : {-0.009f, 0.0f, 0.009f}) trim.Box({x, b + 0.012f, cz - 0.046f}, {0.006f, 0.008f, 0.004f}, 0.001f, d.Color(PartRole::Accent));
    // The middle of the window, so the sight line runs through the centre of the glass.
    d.design.sightHeight = b + 0.033f;
    d.design.sightRear = cz - 0.02f;
}

void Prism(Designer& d, float cz) {
    const glm::vec4 metal = d.Color(PartRole::Metal);
    const float y = d.receiverTop + 0.032f;
    // Set ahead of the drawing because both Lens calls below read it.
    d.design.sightHeight = y;
    PartBuilder& s = d.Part("Sights", PartRole::Metal);
    s.Box({0, d.receiverTop + 0.008f, cz}, {0.026f, 0.016f, 0.06f}, 0.003f, metal);
    const float z0 = cz - 0.055f, z1 = cz + 0.05f;
    const glm::vec2 body[] = {{z0, 0}, {z0, 0.016f}, {z0 + 0.03f, 0.016f}, {z0 + 0.045f, 0.0145f}, {z1 - 0.03f, 0.0145f}, {z1 - 0.012f, 0.022f}, {z1, 0.022f}, {z1, 0}};
    s.SetTransform(Translate({0, y, 0}));
    s.Lathe(body, 14, metal);
    s.SetTransform(glm::mat4(1.0f));
    s.Box({0, y + 0.012f, cz - 0.005f}, {0.028f, 0.014f, 0.05f}, 0.004f, metal);
    // The strip's centre is 2 mm above the hood's top and its radius 3.5 mm, so it sits partly
    // sunk into the hood.
    Rod(d.Part("ScopeTrim", PartRole::Accent), {0, y + 0.021f, cz - 0.03f}, {0, y + 0.021f, cz + 0.02f}, 0.0035f, d.Color(PartRole::Accent), 8);
    Lens(d, z1, 0.019f, true);
    Lens(d, z0, 0.012f, false);
    d.design.sightRear = z0;
}

// A picatinny strip of length `len` centred at `at`, its teeth facing +Y, turned by `roll`
// degrees about the bore, then moved by `base`.
void Rail(PartBuilder& b, glm::vec3 base, glm::vec3 at, float len, float roll, glm::vec4 c) {
    // Read from right to left: the strip is moved out to `at`, swung about the bore, then shifted
    // by `base`. So at.y acts as the distance from the centre of the roll, and `base` moves that
    // centre off the bore.
    b.SetTransform(Translate(base) * Rotate({0, 0, roll}) * Translate(at));
    b.Box({0, 0, 0}, {0.021f, 0.004f, len}, 0.0f, c);
    // Teeth 5 mm long at a 10 mm pitch, starting 5 mm in from the end: a 0.1 strip gets ten, from
    // -0.045 to 0.045.
    for (float z = -len * 0.5f + 0.005f; z < len * 0.5f - 0.003f; z += 0.01f) b.Box({0, 0.0035f, z}, {0.021f, 0.0035f, 0.005f}, 0.0f, c);
    b.SetTransform(glm::mat4(1.0f));
}

}  // namespace

void ShapeOptic(Designer& d) {
    const float receiverMid = (d.receiverRear + d.receiverFront) * 0.5f;
    // Works out at z = 0.04 on a conventional sniper, 0.005 on a conventional assault rifle and
    // 0.02 on a bullpup sniper. IronSights finds its own places and doesn't use it.
    const float cz = d.bullpup ? d.receiverFront - 0.1f : receiverMid + (d.sniper ? 0.02f : -0.01f);
    switch (d.model.optic) {
    case Model::Optic::Scope:
    case Model::Optic::Tactical:
        // A scope setting of zero or less means there is no scope to draw, so the rifle gets iron
        // sights and still has a sight line.
        if (d.model.scope <= 0.0f) IronSights(d);
        else Riflescope(d, cz, d.model.optic == Model::Optic::Tactical, d.sniper ? 1.0f : 0.8f);
        break;
    case Model::Optic::Iron: IronSights(d); break;
    case Model::Optic::RedDot: RedDot(d, cz); break;
    case Model::Optic::Holo: Holographic(d, cz); break;
    case Model::Optic::Prism: Prism(d, cz); break;
    }
}

void ShapeRails(Designer& d) {
    if (d.model.rails == Model::Rails::None) return;
    const glm::vec4 metal = d.Color(PartRole::Metal);
    PartBuilder& r = d.Part("Rails", PartRole::Metal);
    const float z0 = d.bullpup ? d.receiverFront - 0.2f : d.receiverRear + 0.01f;
    float z1 = d.receiverFront;
    // Asked with Has because Part would create the handguard if it were missing.
    const bool handguard = d.Has("Handguard");
    if (d.model.rails == Model::Rails::Full && handguard) z1 = d.forendEnd - 0.01f;
    Rail(r, {}, {0, d.receiverTop + 0.002f, (z0 + z1) * 0.5f}, z1 - z0, 0.0f, metal);
    if (d.model.rails != Model::Rails::Full) return;
    const float hz0 = d.receiverFront + 0.03f, hz1 = d.forendEnd - 0.015f;
    if (handguard) {
        // `y` is the handguard's centre, one half-width above its underside. The three rolls cover
        // the sides and the bottom, since the long rail above already runs along the top.
        const float R = d.design.forendHalfWidth, y = d.design.forendBottom + R;
        for (float roll : {90.0f, -90.0f, 180.0f}) Rail(r, {0, y, 0}, {0, R + 0.002f, (hz0 + hz1) * 0.5f}, hz1 - hz0 - 0.04f, roll, metal);
    } else {
        // An accessory strip under a wooden forend.
        const float len = (hz1 - hz0) * 0.5f;
        // The half turn flips the height: with a forend bottom of -0.04 the strip is placed at
        // 0.042 and ends up at -0.042, just under the wood with its teeth facing down.
        Rail(r, {}, {0, 0.002f - d.design.forendBottom, hz1 - len * 0.6f}, len, 180.0f, metal);
    }
}

}  // namespace content
