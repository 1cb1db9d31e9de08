// The parts that make a species recognisable, each bound whole to the bone it sits on (or, for
// sails, skinned like the back beneath them).
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/dinos/dino_body.h"
#include "engine/render/mesh_builder.h"

namespace content {

namespace {

using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshPtr;

const Mesh& UnitCone() {  // base radius 1 at y = 0, tip at y = 1
    // Built on the first call and owned by the static pointer, so the returned reference stays
    // valid for later bodies. The other unit shapes below work the same way, and their white is
    // replaced by the colour function given to Rigid.
    static const MeshPtr m = MeshBuilder("UnitCone").Cone({0, 0, 0}, 1.0f, 1.0f, glm::vec4(1.0f), 7).Build();
    return *m;
}
const Mesh& UnitSphere() {
    static const MeshPtr m = MeshBuilder("UnitSphere").Sphere({0, 0, 0}, 1.0f, glm::vec4(1.0f), 10, 7).Build();
    return *m;
}
const Mesh& UnitKite() {  // a four-sided spindle: plates and blade crests
    static const MeshPtr m = MeshBuilder("UnitKite").Sphere({0, 0, 0}, 1.0f, glm::vec4(1.0f), 4, 2).Build();
    return *m;
}
const Mesh& UnitBox() {
    static const MeshPtr m = MeshBuilder("UnitBox").Box({0, 0, 0}, {1, 1, 1}, glm::vec4(1.0f)).Build();
    return *m;
}

// The axes are normalized here, so callers may pass any non-zero length, and size comes from
// `scale` alone. They are not made perpendicular: slanted axes shear the part.
glm::mat4 Basis(glm::vec3 at, glm::vec3 x, glm::vec3 y, glm::vec3 z, glm::vec3 scale) {
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(glm::normalize(x) * scale.x, 0.0f);
    m[1] = glm::vec4(glm::normalize(y) * scale.y, 0.0f);
    m[2] = glm::vec4(glm::normalize(z) * scale.z, 0.0f);
    m[3] = glm::vec4(at, 1.0f);
    return m;
}
// Read from right to left: scale the unit shape, turn its Y axis to `dir`, then move it. `at` is
// therefore the base of a cone but the centre of a sphere.
glm::mat4 Along(glm::vec3 at, glm::vec3 dir, float radius, float length) {
    return glm::translate(glm::mat4(1.0f), at) * AlignY(dir) * glm::scale(glm::mat4(1.0f), {radius, length, radius});
}

auto Flat(glm::vec4 c) {
    return [c](glm::vec3, glm::vec4) { return c; };
}
// From `base` at the root of a part (local y 0) to `tip` at its end (local y 1).
auto Graded(glm::vec4 base, glm::vec4 tip) {
    // The clamp matters for shapes that reach below local y 0, which would otherwise extrapolate
    // past `base`.
    return [base, tip](glm::vec3 local, glm::vec4) { return glm::mix(base, tip, glm::clamp(local.y, 0.0f, 1.0f)); };
}

// Working state for one call of AddDinoFeatures. It holds references, so it must not outlive that
// call. It is filled by position, so the order of the fields has to match the initializer there.
// face, faceUp and side form the head's own axes, and the parts below are placed by them instead
// of by world up.
struct Features {
    SkinWriter& out;
    const DinoRig& rig;
    const DinoTrunk& trunk;
    const DinoSpecies& s;
    glm::vec3 face, faceUp, side{1, 0, 0};
    glm::vec4 accent, accentDark;

    // A point on the head's surface, `f` of the way from the back of the skull to the snout.
    SurfacePoint Head(float f, float angle) const { return TrunkSurface(trunk, glm::mix(trunk.head, trunk.end, f), angle); }

    void Eyes() {
        const float f = s.plan == DinoBodyPlan::Flier ? 0.12f : 0.3f;
        // The larger of the two keeps eyes visible on flat, wide skulls: half height 0.5 and half
        // width 0.6 give 0.08 from the height against 0.06 from the width.
        const float r = std::max(0.16f * rig.headHalfHeight, 0.1f * rig.headHalfWidth);
        for (int k : {-1, 1}) {
            SurfacePoint p = Head(f, k > 0 ? 38.0f : 142.0f);
            // The centre is sunk by 0.35 r, so the eyeball stands 0.65 r out of the skin. The lid
            // reaches 0.73 r from this centre and leaves the outer 0.27 r of the ball bare.
            glm::vec3 c = p.position - p.normal * (0.35f * r);
            // A darker lid round the eyeball sets it in the head instead of on it.
            out.Rigid(UnitSphere(), Along(c - p.normal * (0.42f * r), p.normal, 1.15f * r, 1.15f * r), rig.head,
                      Flat(glm::vec4(s.colors.back * 0.45f, skin::kHideGloss)));
            out.Rigid(UnitSphere(), Along(c, p.normal, r, r), rig.head, Flat(skin::kIris));
            // The pupil's far end lies at 0.55 + 0.5 = 1.05 r, just outside the iris; any deeper
            // and the iris would hide it.
            out.Rigid(UnitSphere(), Along(c + p.normal * (0.55f * r), p.normal, 0.62f * r, 0.5f * r), rig.head, Flat(skin::kPupil));
        }
    }

    void Mouth() {
        const float hw = rig.headHalfWidth, hh = rig.headHalfHeight, hl = rig.headLength;
        glm::vec3 hinge = rig.Rest(rig.jaw);
        glm::vec3 jawDir = glm::normalize(rig.jawTip - hinge);
        float jawLen = glm::length(rig.jawTip - hinge);
        glm::vec3 jawUp = glm::normalize(glm::cross(jawDir, side));
        // The cross product can point either way depending on the jaw's direction, and the lining
        // and lower teeth need the side that faces the palate.
        if (jawUp.y < 0) jawUp = -jawUp;
        // One slab of mouth lining goes on the jaw bone and one on the head bone, so they part
        // when the jaw opens.
        out.Rigid(UnitBox(), Basis(glm::mix(hinge, rig.jawTip, 0.4f) + jawUp * (0.2f * hh), side, jawUp, jawDir,
                                   {0.9f * hw, 0.06f * hh, 0.6f * jawLen}), rig.jaw, Flat(skin::kMouth));
        glm::vec3 head = rig.Rest(rig.head);
        out.Rigid(UnitBox(), Basis(glm::mix(head, rig.snoutTip, 0.45f) - faceUp * (0.45f * hh), side, faceUp, face,
                                   {0.9f * hw, 0.06f * hh, 0.5f * hl}), rig.head, Flat(skin::kMouth));
        if (!s.carnivore) return;
        const int teeth = 7;
        for (int k : {-1, 1})
            for (int i = 0; i < teeth; ++i) {
                // Seven teeth a side, from 0.42 to 0.94 of the way along the head. The angles 300
                // and 240 mirror each other about the belly line at 270, along the lower edges of
                // the skull.
                float f = 0.42f + 0.52f * static_cast<float>(i) / (teeth - 1);
                SurfacePoint p = Head(f, k > 0 ? 300.0f : 240.0f);
                // Longest at f = 0.7 and shorter both ways: the rearmost tooth has 0.83 of the
                // full length and the foremost 0.86.
                float len = 0.2f * hh * (1.0f - 0.3f * std::abs(f - 0.7f) * 2.0f);
                out.Rigid(UnitCone(), Along(p.position - faceUp * (0.02f * hh), -faceUp, 0.05f * hh, len), rig.head, Flat(skin::kBone));
                // Lower teeth follow the straight line from hinge to jaw tip, since TrunkSurface
                // covers only the trunk. Their distance from the middle shrinks from about 0.47 to
                // 0.37 of hw as the jaw narrows.
                glm::vec3 low = glm::mix(hinge, rig.jawTip, 0.3f + 0.65f * static_cast<float>(i) / (teeth - 1)) +
                                side * (k * 0.55f * hw * (1.0f - 0.35f * f)) + jawUp * (0.2f * hh);
                out.Rigid(UnitCone(), Along(low, jawUp, 0.045f * hh, 0.8f * len), rig.jaw, Flat(skin::kBone));
            }
    }

    void Horns() {
        const float hl = rig.headLength, hh = rig.headHalfHeight;
        glm::vec4 base = glm::mix(accentDark, skin::kBone, 0.3f);
        if (s.noseHorn > 0) {
            SurfacePoint p = Head(0.8f, 90.0f);
            // Horn sizes are fractions of the head's length, and 0 means no horn. The root is sunk
            // by a tenth of the horn so that no gap shows where the skin curves away.
            float len = s.noseHorn * hl;
            out.Rigid(UnitCone(), Along(p.position - faceUp * (0.1f * len), faceUp + face * 0.3f, 0.3f * len, len), rig.head,
                      Graded(base, skin::kBone));
        }
        if (s.browHorns > 0) {
            float len = s.browHorns * hl;
            for (int k : {-1, 1}) {
                SurfacePoint p = Head(0.3f, k > 0 ? 62.0f : 118.0f);
                // Points mostly forward, about 29 degrees above the line of the face, and spreads
                // slightly to each side.
                glm::vec3 dir = face + faceUp * 0.55f + side * (0.12f * k);
                // The lower limit on the radius keeps short horns stubby: with len 0.2 and hh 0.3
                // it gives 0.048 instead of 0.026. Horns under 0.2 of the head's length are
                // coloured as plain accent knobs, longer ones shade to bone.
                out.Rigid(UnitCone(), Along(p.position - p.normal * (0.05f * len), dir, std::max(0.13f * len, 0.16f * hh), len),
                          rig.head, Graded(s.browHorns < 0.2f ? accent : base, s.browHorns < 0.2f ? accent : skin::kBone));
            }
        }
    }

    void Frill() {
        if (s.frill <= 0) return;
        const float R = s.frill * rig.headLength;
        // The frill's plane leans back about 37 degrees from the head's up axis.
        glm::vec3 y = glm::normalize(faceUp - face * 0.75f);
        glm::vec3 z = glm::normalize(glm::cross(side, y));
        // The disc's centre is half of R up its own axis while its half height is 0.85 R, so the
        // lowest 0.35 R reaches down past the top of the skull and the frill seems to grow out of
        // it.
        glm::vec3 c = rig.Rest(rig.head) + faceUp * (0.45f * rig.headHalfHeight) + y * (0.5f * R);
        glm::vec4 rim = glm::vec4(s.colors.back * 0.7f, 1.0f);
        // The colour is worked out in the unit sphere's coordinates, so spots and rim scale with
        // the frill; the rim shade takes over between 0.62 and 0.95 of the radius.
        out.Rigid(UnitSphere(), Basis(c, side, y, z, {R, 0.85f * R, 0.06f * R}), rig.head, [&](glm::vec3 l, glm::vec4) {
            float r = glm::length(glm::vec2(l.x, l.y));
            float spot = glm::smoothstep(0.55f, 0.7f, std::sin(l.x * 9.0f) * std::sin(l.y * 9.0f + 1.0f) + 0.3f);
            return glm::mix(glm::mix(accent, accentDark, spot * 0.6f), rim, glm::smoothstep(0.62f, 0.95f, r));
        });
        for (int i = 0; i < 9; ++i) {
            float a = glm::radians(-80.0f + 160.0f * static_cast<float>(i) / 8.0f);
            // Left unnormalized on purpose: the same 0.85 as the disc's height makes dir * R a
            // point on its edge, and the spikes start at 0.93 of that. The angles run from -80 to
            // 80 degrees in steps of 20.
            glm::vec3 dir = side * std::sin(a) + y * (0.85f * std::cos(a));
            out.Rigid(UnitCone(), Along(c + dir * (0.93f * R), dir, 0.07f * R, 0.16f * R), rig.head, Flat(skin::kBone));
        }
    }

    void Plates() {
        for (int i = 0; i < s.plates; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(s.plates - 1);
            // The row starts 30% of the way up the neck and ends on the tail, at 0.3 of the arc
            // length from its tip to the hips.
            float along = glm::mix(trunk.neck + 0.3f * (trunk.head - trunk.neck), 0.3f * trunk.hips, f);
            // A bell curve centred on the hips. At the chest it has fallen to about 0.06, so a
            // plate there has about 0.34 of the full height.
            float bump = std::exp(-std::pow((along - trunk.hips) / (0.6f * (trunk.chest - trunk.hips)), 2.0f));
            float h = s.plateHeight * rig.torsoHalfHeight * (0.3f + 0.7f * bump);
            SurfacePoint p = TrunkSurface(trunk, along, 90.0f);
            float lean = (i % 2 ? -1.0f : 1.0f);
            glm::vec3 up = glm::normalize(glm::vec3(0, 1, 0) + side * (0.12f * lean));
            // Plates alternate left and right of the spine. The centre is raised 0.38 h and the
            // half height is 0.55 h, which leaves 0.17 h buried in the back.
            glm::vec3 c = p.position + side * (lean * 0.12f * rig.torsoHalfWidth) + up * (0.38f * h);
            out.Rigid(UnitKite(), Basis(c, side, up, glm::cross(side, up), {0.05f * h, 0.55f * h, 0.42f * h}), p.bone,
                      [&](glm::vec3 l, glm::vec4) { return glm::mix(accentDark, accent, glm::smoothstep(-0.6f, 0.6f, l.y)); });
        }
    }

    void TailSpikes() {
        if (!s.tailSpikes) return;
        for (float f : {0.1f, 0.2f})
            for (int k : {-1, 1}) {
                // Arc length starts at the tail tip, so 0.1 and 0.2 of the hips' value put both
                // pairs near the end of the tail. 40 and 140 degrees mirror each other across the
                // spine.
                SurfacePoint p = TrunkSurface(trunk, f * trunk.hips, k > 0 ? 40.0f : 140.0f);
                glm::vec3 dir = p.normal * 0.8f + glm::vec3(0, 0.35f, -0.45f);
                float len = 1.6f * rig.tailBaseRadius;
                out.Rigid(UnitCone(), Along(p.position - p.normal * 0.05f * len, dir, 0.1f * len, len), p.bone, Graded(accentDark, skin::kBone));
            }
    }

    // A sheet over the back from `from` to `to` (arc lengths), `height` at its tallest.
    void Sail(float from, float to, float height, float fullness) {
        const int steps = 26;
        const float thick = 0.03f * rig.torsoHalfHeight;
        std::vector<std::uint32_t> right, left;
        for (int i = 0; i <= steps; ++i) {
            float f = static_cast<float>(i) / steps;
            SurfacePoint p = TrunkSurface(trunk, glm::mix(from, to, f), 90.0f);
            // `fullness` shapes the outline: a tenth of the way along, 0.6 gives 49% of the height
            // and 1.1 only 27%, so lower values make a rounder fin. The clamp is needed because
            // pow of a negative base with such an exponent is not a number.
            float h = height * std::pow(std::max(0.0f, std::sin(glm::pi<float>() * f)), fullness);  // sin(pi) is a hair below 0
            // The lower edge is sunk a little into the back so that no slit opens beneath the
            // sail.
            glm::vec3 base = p.position - glm::vec3(0, 0.08f * rig.torsoHalfHeight, 0);
            // Shades nine ribs along the sail. With 26 steps that is about three columns a rib, so
            // fewer steps would blur them.
            float spine = 0.75f + 0.25f * std::cos(f * glm::two_pi<float>() * 9.0f);
            for (int row = 0; row <= 2; ++row) {
                float v = row / 2.0f;
                glm::vec3 q = base + glm::vec3(0, h * v, 0);
                glm::vec4 c(glm::mix(s.colors.back, s.colors.accent * spine, glm::smoothstep(0.0f, 0.5f, v)), 1.0f);
                // All three rows take the weights of the back below them, so a column moves with
                // the spine and does not tear off it. The two sheets have separate vertices
                // because their normals are opposite.
                right.push_back(out.Vertex(q + side * thick, side, c, p.weights));
                left.push_back(out.Vertex(q - side * thick, -side, c, p.weights));
            }
        }
        for (int i = 0; i < steps; ++i)
            for (int row = 0; row < 2; ++row) {
                // Vertices were pushed column by column, three rows each, so column c and row r
                // sit at c * 3 + r. Changing the number of rows above means changing this 3 as
                // well.
                auto at = [&](std::vector<std::uint32_t>& v, int c, int r) { return v[static_cast<size_t>(c * 3 + r)]; };
                for (auto* v : {&right, &left}) {
                    glm::vec3 out_ = v == &right ? side : -side;
                    out.TriangleFacing(at(*v, i, row), at(*v, i + 1, row), at(*v, i, row + 1), out_);
                    out.TriangleFacing(at(*v, i + 1, row), at(*v, i + 1, row + 1), at(*v, i, row + 1), out_);
                }
            }
    }

    void Crest() {
        const float hl = rig.headLength, hh = rig.headHalfHeight, hw = rig.headHalfWidth, size = s.crestSize;
        switch (s.crest) {
        case CrestKind::None: break;
        case CrestKind::Tube: {
            SurfacePoint p = Head(0.35f, 90.0f);
            glm::vec3 dir = glm::normalize(-face + faceUp * 0.3f);
            float len = size * hl;
            // The centre is half a length out and the half length is the same, so the tube starts
            // on the skull and ends `len` behind it.
            out.Rigid(UnitSphere(), Basis(p.position + dir * (0.5f * len), side, dir, glm::cross(side, dir), {0.3f * hh, 0.5f * len, 0.36f * hh}),
                      rig.head, [&](glm::vec3 l, glm::vec4) { return glm::mix(accent, accentDark, glm::smoothstep(0.2f, 1.0f, l.y)); });
            break;
        }
        case CrestKind::TwinBlades:
            for (int k : {-1, 1}) {
                SurfacePoint p = Head(0.45f, k > 0 ? 72.0f : 108.0f);
                float h = size * hh * 1.4f;
                // The centre is raised by only 0.3 h against a half height of h, so the lower part
                // of the blade is hidden in the head.
                out.Rigid(UnitSphere(), Basis(p.position + faceUp * (0.3f * h), side, faceUp, face, {0.05f * hw, h, 0.42f * hl}), rig.head,
                          [&](glm::vec3 l, glm::vec4) { return glm::mix(accentDark, accent, glm::smoothstep(-0.2f, 0.8f, l.y + 0.3f * std::sin(l.z * 12.0f))); });
            }
            break;
        case CrestKind::Helmet: {
            SurfacePoint p = Head(0.42f, 90.0f);
            float h = size * hh * 1.5f;
            // Sizes under 0.5 make a low, broad dome, larger ones a narrow blade that is also
            // longer from front to back.
            float w = size < 0.5f ? 0.8f * hw : 0.35f * hw;
            out.Rigid(UnitSphere(), Basis(p.position + faceUp * (0.25f * h), side, faceUp, face, {w, h, (size < 0.5f ? 0.3f : 0.4f) * hl}),
                      rig.head, [&](glm::vec3 l, glm::vec4) { return glm::mix(glm::vec4(s.colors.back, 1), accent, glm::smoothstep(-0.3f, 0.6f, l.y)); });
            break;
        }
        case CrestKind::Sweep: {
            SurfacePoint p = Head(0.08f, 90.0f);
            glm::vec3 dir = glm::normalize(-face + faceUp * 0.3f);
            float len = size * hl;
            // The cone is squashed to 0.12 hh across and 0.9 hh deep, which turns it into a thin
            // blade. It starts a tenth of its length inside the skull.
            out.Rigid(UnitCone(), Basis(p.position - dir * (0.1f * len), side, dir, glm::cross(side, dir), {0.12f * hh, len, 0.9f * hh}),
                      rig.head, Graded(glm::vec4(s.colors.back, 1), accent));
            break;
        }
        }
    }

    void Armour() {
        if (!s.armour) return;
        const float th = rig.torsoHalfHeight;
        int row = 0;
        // Rows are spaced by body length, from the tail to halfway up the neck. `row` advances
        // with the arc length, because its parity sets both the stagger and the side spikes.
        for (float along = 0.45f * trunk.hips; along < trunk.neck + 0.5f * (trunk.head - trunk.neck); along += 0.035f * s.length, ++row) {
            bool torso = along > trunk.hips - 0.2f * (trunk.chest - trunk.hips) && along < trunk.neck;
            for (float a : {35.0f, 62.0f, 90.0f, 118.0f, 145.0f}) {
                // Alternate rows turn 12 degrees one way or the other, so the studs interleave:
                // the middle one sits at 78 or 102 degrees.
                SurfacePoint p = TrunkSurface(trunk, along, a + (row % 2 ? 12.0f : -12.0f));
                out.Rigid(UnitCone(), Along(p.position - p.normal * (0.03f * th), p.normal, 0.1f * th, 0.16f * th), p.bone,
                          Graded(accentDark, accent));
            }
            // Every second row also carries a long spike on each flank, longer still over the
            // torso.
            if (row % 2 == 0)
                for (float a : {6.0f, 174.0f}) {
                    SurfacePoint p = TrunkSurface(trunk, along, a);
                    float len = (torso ? 0.45f : 0.28f) * th;
                    out.Rigid(UnitCone(), Along(p.position, p.normal + glm::vec3(0, 0, -0.4f), 0.13f * th, len), p.bone, Graded(accentDark, skin::kBone));
                }
        }
        float tb = rig.tailBaseRadius;
        // The tail club is wider than the tail's base and bound to the last tail bone, so it
        // swings with the tip.
        out.Rigid(UnitSphere(), Basis(rig.tailTip + glm::vec3(0, 0, 0.25f * tb), side, {0, 1, 0}, {0, 0, 1}, {1.05f * tb, 0.55f * tb, 0.8f * tb}),
                  rig.tail.back(), Flat(accent * 0.85f));
        for (int k : {-1, 1}) {
            glm::vec3 at = rig.Rest(rig.head) + side * (k * 0.85f * rig.headHalfWidth) + faceUp * (0.4f * rig.headHalfHeight);
            out.Rigid(UnitCone(), Along(at, side * static_cast<float>(k) - face, 0.12f * rig.headHalfHeight * 2.0f, 0.5f * rig.headHalfHeight),
                      rig.head, Graded(accentDark, skin::kBone));
        }
    }

    // The hands' claws (the feet's are drawn with the toes).
    void Claws() {
        for (const RigLimb& limb : rig.limbs) {
            const float r = limb.radius;
            if (limb.kind == LimbKind::Arm) {
                glm::vec3 wrist = rig.Rest(limb.bones[2]);
                glm::vec3 dir = glm::normalize(limb.tip - wrist);
                // Species with very short arms get two fingers instead of three.
                int fingers = s.arm < 0.08f ? 2 : 3;
                for (int i = 0; i < fingers; ++i) {
                    // Centres the fan on the hand: three fingers give -0.35, 0 and 0.35, two give
                    // -0.175 and 0.175.
                    float spread = (static_cast<float>(i) - 0.5f * (fingers - 1)) * 0.35f;
                    glm::vec3 d = glm::normalize(dir + side * spread);
                    out.Rigid(UnitCone(), Along(limb.tip - dir * (0.1f * r), d, 0.14f * r, 0.9f * r), limb.bones[2], Flat(skin::kClaw));
                }
            }
        }
    }
};

}  // namespace

void AddDinoFeatures(SkinWriter& out, const DinoRig& rig, const DinoTrunk& trunk, bool small) {
    const DinoSpecies& s = *rig.species;
    glm::vec3 face = glm::normalize(rig.snoutTip - rig.Rest(rig.head));
    // Perpendicular to both the face and the X axis, so the head's parts tilt with the snout. This
    // needs a snout that does not point straight along X; the flip below keeps the result upward.
    glm::vec3 faceUp = glm::normalize(glm::cross(face, glm::vec3(1, 0, 0)));
    if (faceUp.y < 0) faceUp = -faceUp;
    Features f{out, rig, trunk, s, face, faceUp, {1, 0, 0}, glm::vec4(s.colors.accent, skin::kHideGloss), glm::vec4(s.colors.accent * 0.55f, skin::kHideGloss)};
    if (small) {
        f.Eyes();
        f.Mouth();
    }
    f.Horns();
    f.Frill();
    f.Plates();
    f.TailSpikes();
    if (s.sail > 0) {
        bool high = s.sail > 3.0f;  // the tall, round fin of a sail-back reptile, or a long sail over the back
        // A high sail starts further back, behind the hips, and stops at the base of the neck; a
        // low one runs on over the first fifth of the neck.
        float from = high ? trunk.hips - 0.25f * (trunk.chest - trunk.hips) : trunk.hips - 0.1f * (trunk.chest - trunk.hips);
        float to = high ? trunk.neck : trunk.neck + 0.2f * (trunk.head - trunk.neck);
        f.Sail(from, to, s.sail * rig.torsoHalfHeight, high ? 0.6f : 1.1f);
    }
    f.Crest();
    f.Armour();
    if (small) f.Claws();
}

}  // namespace content
