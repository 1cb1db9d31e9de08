#include "assets/dinos/dino_limbs.h"

#include <algorithm>
#include <cmath>

#include "assets/dinos/dino_body.h"

namespace content {

namespace {

// A walker's leg from the hip to the ball of the foot (the toes are their own tubes): a thigh
// with the muscle mass behind the bone, a bony knee, the calf high on the shin, a slim ankle
// and, for the upright quadrupeds, a pillar that spreads into a round pad on the ground. Rings'
// `up` points forward along a leg, so a negative drop moves a ring's mass back.
std::vector<LoftKey> LegKeys(const DinoRig& rig, const RigLimb& limb) {
    const float r = limb.radius;
    auto joint = [&](int i) { return rig.Rest(limb.bones[i]); };
    auto between = [&](int i, float t) { return glm::mix(joint(i), joint(i + 1), t); };
    const int thigh = limb.bones[0], shin = limb.bones[1], foot = limb.bones[2], toe = limb.bones[3];
    const DinoSpecies& s = *rig.species;
    if (s.plan == DinoBodyPlan::Biped)
        return {{joint(0) + glm::vec3(0, 0.55f * r, 0), 0.4f * r, 0.75f * r, 0, thigh},  // rounded off inside the hips
                {joint(0) + glm::vec3(0, 0.15f * r, 0), 0.85f * r, 1.45f * r, -0.15f * r, thigh},
                {between(0, 0.38f), 0.95f * r, 1.55f * r, -0.32f * r, thigh},
                {between(0, 0.75f), 0.62f * r, 0.85f * r, -0.12f * r, thigh},
                {joint(1), 0.44f * r, 0.5f * r, 0.04f * r, shin},
                {between(1, 0.25f), 0.44f * r, 0.66f * r, -0.2f * r, shin},
                {between(1, 0.7f), 0.28f * r, 0.34f * r, -0.05f * r, shin},
                {joint(2), 0.25f * r, 0.3f * r, 0, foot},
                {between(2, 0.5f), 0.19f * r, 0.2f * r, 0, foot},
                {joint(3), 0.24f * r, 0.22f * r, 0, toe}};
    std::vector<LoftKey> keys = {{joint(0) + glm::vec3(0, 0.6f * r, 0), 0.55f * r, 0.8f * r, 0, thigh},  // rounded off inside the body
                             {joint(0) - glm::vec3(0, 0.1f * r, 0), 0.84f * r, 1.1f * r, -0.08f * r, thigh},
                             {between(0, 0.4f), 0.86f * r, 1.02f * r, -0.1f * r, thigh},
                             {joint(1), 0.6f * r, 0.64f * r, 0, shin},
                             {between(1, 0.45f), 0.58f * r, 0.62f * r, 0, shin},
                             {joint(2), 0.5f * r, 0.5f * r, 0, foot}};
    if (s.sprawl) {  // a lizard's leg: a heavy upper limb, a slim forearm and wrist, a flat foot
        keys[3] = {joint(1), 0.52f * r, 0.56f * r, 0, shin};
        keys[4] = {between(1, 0.45f), 0.42f * r, 0.44f * r, 0, shin};
        keys[5] = {joint(2), 0.34f * r, 0.34f * r, 0, foot};
        keys.push_back({joint(3), 0.4f * r, 0.28f * r, 0, toe});
        return keys;
    }
    // The ball sits lower than the pad is thick, so the pillar runs from the ankle straight into
    // the pad; the tube's end cap is the sole, on the ground.
    const glm::vec3 pad(joint(3).x, 0.0f, joint(3).z + 0.12f * r);
    keys.push_back({pad + glm::vec3(0, 0.45f * r, 0), 0.64f * r, 0.66f * r, 0, toe});
    keys.push_back({pad + glm::vec3(0, 0.25f * r, 0), 0.72f * r, 0.74f * r, 0, toe});
    return keys;
}

// A toe or claw: a tube through `points` on one bone, its radius from `r0` at the first point to
// `r1` at the last, with rings about `spacing` apart (at least two between points).
void Digit(SkinWriter& out, const std::vector<glm::vec3>& points, float r0, float r1, int bone, float spacing, int sides,
           glm::vec3 upHint, const SurfaceColor& color) {
    std::vector<LoftKey> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        float r = glm::mix(r0, r1, t);
        keys.push_back({points[i], r, 0.9f * r, 0.0f, bone});
    }
    std::vector<LoftRing> rings = LoftRings(keys, spacing, bone);
    FrameRings(rings, upHint);
    out.Tube(rings, sides, color, false, true);
}

// A claw from `at` along `dir`, hooking down toward its point.
void Claw(SkinWriter& out, glm::vec3 at, glm::vec3 dir, float length, float radius, int bone, const SurfaceColor& color) {
    const glm::vec3 down(0, -1, 0);
    const float hook = std::min(0.4f * length, std::max(0.0f, at.y + dir.y * length - 0.1f * radius));  // the point stops at the ground
    Digit(out, {at, at + dir * (0.55f * length) + down * (0.3f * hook), at + dir * length + down * hook}, radius, 0.08f * radius, bone,
          length, 4, {0, 1, 0}, color);
}

}  // namespace

std::vector<LoftRing> LimbRings(const DinoRig& rig, const RigLimb& limb, float ringsPerLength) {
    const float r = limb.radius;
    std::vector<LoftKey> keys;
    auto joint = [&](int i) { return rig.Rest(limb.bones[i]); };
    const int parent = rig.bones[limb.bones[0]].parent;
    switch (limb.kind) {
    case LimbKind::HindLeg:
    case LimbKind::FrontLeg:
        if (limb.bones[3] < 0) {  // a flier's trailing leg
            keys = {{joint(0), 0.9f * r, r, 0, limb.bones[0]}, {joint(1), 0.55f * r, 0.6f * r, 0, limb.bones[1]},
                    {joint(2), 0.4f * r, 0.4f * r, 0, limb.bones[2]}, {limb.tip, 0.2f * r, 0.2f * r, 0, limb.bones[2]}};
        } else {
            keys = LegKeys(rig, limb);
        }
        break;
    case LimbKind::Arm:
        keys = {{joint(0), 0.9f * r, r, 0, limb.bones[0]}, {joint(1), 0.6f * r, 0.65f * r, 0, limb.bones[1]},
                {joint(2), 0.45f * r, 0.4f * r, 0, limb.bones[2]}, {limb.tip, 0.22f * r, 0.2f * r, 0, limb.bones[2]}};
        break;
    case LimbKind::Wing:
        keys = {{joint(0), 0.9f * r, r, 0, limb.bones[0]}, {joint(1), 0.7f * r, 0.75f * r, 0, limb.bones[1]},
                {joint(2), 0.45f * r, 0.45f * r, 0, limb.bones[2]}, {limb.tip, 0.08f * r, 0.08f * r, 0, limb.bones[2]}};
        break;
    }
    const float spacing = (limb.kind == LimbKind::Wing ? rig.species->arm / 50.0f : rig.species->length / 70.0f) / ringsPerLength;
    std::vector<LoftRing> rings = LoftRings(keys, spacing, parent);
    FrameRings(rings, limb.kind == LimbKind::Wing ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
    return rings;
}

void Feet(SkinWriter& out, const DinoRig& rig, const RigLimb& limb, const SurfaceColor& hide) {
    const DinoSpecies& s = *rig.species;
    if (limb.bones[3] < 0 || limb.kind == LimbKind::Arm || limb.kind == LimbKind::Wing) return;
    const float r = limb.radius;
    const int toeBone = limb.bones[3];
    const glm::vec3 ball = rig.Rest(toeBone);
    auto flat = [](glm::vec4 c) { return [c](const LoftRing&, glm::vec3, glm::vec3) { return c; }; };
    const SurfaceColor claw = flat(skin::kClaw), nail = flat(skin::kBeak);
    const glm::vec3 up(0, 1, 0), across(1, 0, 0);
    if (s.plan != DinoBodyPlan::Biped && !s.sprawl) {
        const glm::vec3 pad(ball.x, 0.0f, ball.z + 0.12f * r);
        for (int i = -1; i <= 1; ++i) {
            glm::vec3 d = glm::normalize(glm::vec3(0.5f * static_cast<float>(i), 0.0f, 1.0f));
            glm::vec3 at = pad + d * (0.58f * r) + up * (0.2f * r);
            Claw(out, at, glm::normalize(d - 0.6f * up), 0.2f * r, 0.15f * r, toeBone, nail);
        }
        return;
    }
    glm::vec3 fwd = limb.tip - ball;
    fwd.y = 0.0f;
    const float length = std::max(glm::length(fwd), s.sprawl ? 0.8f * r : 0.0f);  // a lizard's long toes
    fwd = glm::normalize(fwd);
    const float toeR = (s.sprawl ? 0.16f : 0.2f) * r, spread = s.sprawl ? 0.6f : 0.42f;
    for (int i = -1; i <= 1; ++i) {
        glm::vec3 d = glm::normalize(fwd + across * (spread * static_cast<float>(i)));
        const bool inner = i == -limb.side;
        if (inner && s.sickleClaw) {
            // A short toe held off the ground, and the claw's crescent rising from it and
            // curving forward and down.
            glm::vec3 tip = ball + d * (0.4f * length) + up * (1.4f * toeR);
            Digit(out, {ball, ball + d * (0.22f * length) + up * (0.8f * toeR), tip}, toeR, 0.7f * toeR, toeBone, length, 5, up, hide);
            const float R = 0.3f * length;
            std::vector<glm::vec3> arc;
            for (int k = 0; k <= 5; ++k) {
                float a = glm::radians(140.0f * static_cast<float>(k) / 5.0f);
                arc.push_back(tip + d * (R - R * std::cos(a)) + up * (R * std::sin(a)));
            }
            Digit(out, arc, 0.75f * toeR, 0.05f * toeR, toeBone, length, 5, -d, claw);
            continue;
        }
        const float len = length * (i == 0 ? 1.0f : 0.8f);
        const glm::vec3 tip = glm::vec3(ball.x, 0.55f * toeR, ball.z) + d * len;
        Digit(out, {ball, glm::mix(ball, tip, 0.5f) + up * (0.1f * toeR), tip}, toeR, 0.55f * toeR, toeBone, length, 5, up, hide);
        Claw(out, tip - d * (0.1f * len), d, (s.plan == DinoBodyPlan::Biped ? 0.32f : 0.22f) * len, 0.5f * toeR, toeBone,
             s.plan == DinoBodyPlan::Biped ? claw : nail);
    }
}

void WingMembrane(SkinWriter& out, const DinoRig& rig, const RigLimb& limb, const std::vector<LoftRing>& arm) {
    const DinoSpecies& s = *rig.species;
    // The membrane runs back to the ankle, as a pterosaur's did.
    const RigLimb* leg = nullptr;
    for (const RigLimb& l : rig.limbs)
        if (l.kind == LimbKind::HindLeg && l.side == limb.side) leg = &l;
    glm::vec3 flank = leg ? rig.Rest(leg->bones[2]) : rig.Rest(rig.hips);
    const int rows = 4;
    const float thick = 0.012f * s.length;
    std::vector<std::uint32_t> top, bottom;
    const float total = arm.back().along;
    for (const LoftRing& r : arm) {
        float u = r.along / total;
        glm::vec3 lead = r.center;
        glm::vec3 trail = glm::mix(flank, limb.tip, std::pow(u, 1.3f));
        trail = glm::mix(trail, lead, 0.12f * std::sin(glm::pi<float>() * u));  // the trailing edge curves in
        for (int v = 0; v <= rows; ++v) {
            float f = static_cast<float>(v) / rows;
            glm::vec3 p = glm::mix(lead, trail, f);
            BoneWeights w = BoneWeights::Mix(r.weights, BoneWeights::One(rig.hips), f * (1.0f - u) * (1.0f - u));
            float shade = 0.85f + 0.15f * std::cos(u * 40.0f) * (1.0f - f);  // faint finger lines
            glm::vec4 c(glm::mix(s.colors.pattern, s.colors.pattern * 0.6f, f * f) * shade, 1.0f);
            top.push_back(out.Vertex(p + glm::vec3(0, thick, 0), {0, 1, 0}, glm::mix(c, glm::vec4(s.colors.back, 1), 0.25f), w));
            bottom.push_back(out.Vertex(p - glm::vec3(0, thick, 0), {0, -1, 0}, c, w));
        }
    }
    const int cols = static_cast<int>(arm.size());
    for (int i = 0; i + 1 < cols; ++i)
        for (int v = 0; v < rows; ++v) {
            auto at = [&](std::vector<std::uint32_t>& side, int c, int row) { return side[static_cast<size_t>(c * (rows + 1) + row)]; };
            out.TriangleFacing(at(top, i, v), at(top, i + 1, v), at(top, i, v + 1), {0, 1, 0});
            out.TriangleFacing(at(top, i + 1, v), at(top, i + 1, v + 1), at(top, i, v + 1), {0, 1, 0});
            out.TriangleFacing(at(bottom, i, v), at(bottom, i + 1, v), at(bottom, i, v + 1), {0, -1, 0});
            out.TriangleFacing(at(bottom, i + 1, v), at(bottom, i + 1, v + 1), at(bottom, i, v + 1), {0, -1, 0});
        }
}

}  // namespace content
