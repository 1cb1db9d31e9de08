#include "assets/dinos/dino_body.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/dinos/dino_hide.h"

namespace content {

namespace {

// A point of a centre line: the ring there, and the bone that carries the stretch to the next.
struct Key {
    glm::vec3 p;
    float rx, ry, drop;
    int bone;
};

glm::vec3 CatmullRom(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * b) + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 + (-a + 3.0f * b - 3.0f * c + d) * t3);
}

// Rings through the keys, about `spacing` apart. Each stretch is skinned to its bone, blending
// linearly toward the neighbouring stretches' bones across the joints; `before` is the bone
// above the first stretch (a limb's parent), -1 for none.
std::vector<LoftRing> Rings(const std::vector<Key>& keys, float spacing, int before, std::vector<float>* keyAlong = nullptr) {
    std::vector<LoftRing> rings;
    float along = 0.0f;
    const int n = static_cast<int>(keys.size());
    auto bone = [&](int seg) { return seg < 0 ? (before >= 0 ? before : keys[0].bone) : keys[std::min(seg, n - 2)].bone; };
    for (int i = 0; i + 1 < n; ++i) {
        const Key& k0 = keys[i];
        const Key& k1 = keys[i + 1];
        glm::vec3 pa = keys[std::max(i - 1, 0)].p, pd = keys[std::min(i + 2, n - 1)].p;
        float len = glm::length(k1.p - k0.p);
        int steps = std::max(2, static_cast<int>(std::ceil(len / spacing)));
        if (keyAlong) keyAlong->push_back(along);
        glm::vec3 last = k0.p;
        for (int j = 0; j < steps; ++j) {
            float t = static_cast<float>(j) / static_cast<float>(steps);
            LoftRing r;
            r.center = CatmullRom(pa, k0.p, k1.p, pd, t);
            along += glm::length(r.center - last);
            last = r.center;
            r.along = along;
            float e = t * t * (3.0f - 2.0f * t) * 0.5f + t * 0.5f;  // softened ends
            r.rx = glm::mix(k0.rx, k1.rx, e);
            r.ry = glm::mix(k0.ry, k1.ry, e);
            r.drop = glm::mix(k0.drop, k1.drop, e);
            BoneWeights w;
            if (t < 0.5f) w.Add(bone(i), 0.5f + t).Add(bone(i - 1), 0.5f - t);
            else w.Add(bone(i), 1.5f - t).Add(bone(i + 1), t - 0.5f);
            r.weights = w.Normalized();
            rings.push_back(r);
        }
    }
    LoftRing end;
    end.center = keys.back().p;
    end.along = along + glm::length(keys.back().p - rings.back().center);
    end.rx = keys.back().rx;
    end.ry = keys.back().ry;
    end.drop = keys.back().drop;
    end.weights = BoneWeights::One(bone(n - 2));
    rings.push_back(end);
    if (keyAlong) keyAlong->push_back(end.along);
    return rings;
}

// [SECTION] trunk: tail tip, tail, hips, back, neck, head
DinoTrunk Trunk(const DinoRig& rig) {
    const DinoSpecies& s = *rig.species;
    const bool biped = s.plan == DinoBodyPlan::Biped;
    const float tw = rig.torsoHalfWidth, th = rig.torsoHalfHeight, tb = rig.tailBaseRadius;
    const float hw = rig.headHalfWidth, hh = rig.headHalfHeight;
    std::vector<Key> keys;
    const int nt = static_cast<int>(rig.tail.size());
    keys.push_back({rig.tailTip, 0.06f * tb, 0.06f * tb, 0.0f, rig.tail.back()});
    for (int i = nt - 1; i >= 0; --i) {
        float t = static_cast<float>(i) / static_cast<float>(nt);  // 0 at the base
        float r = tb * (1.0f - 0.9f * std::pow(t, 0.85f));
        if (s.armour && i == nt - 1) r *= 1.2f;
        // A walker's tail is deep near the hips (the muscles that pull the thighs back), round
        // toward the tip.
        float deep = biped ? 1.0f + 0.25f * (1.0f - t) * (1.0f - t) : 1.0f;
        keys.push_back({rig.Rest(rig.tail[i]), r * (s.armour ? 1.2f : 0.95f), r * deep, -0.1f * r, i == 0 ? rig.hips : rig.tail[i - 1]});
    }
    // Tall hips with the back rising over them; the belly hangs lowest under a deep
    // chest (deepest of all in the walkers, whose weight hangs ahead of the hips); the neck grows
    // out of the shoulders rather than stepping down from them.
    const size_t hipsKey = keys.size();
    const glm::vec3 hips = rig.Rest(rig.hips), spine = rig.Rest(rig.spine), chest = rig.Rest(rig.chest);
    keys.push_back({hips, (biped ? 0.8f : 0.74f) * tw, (biped ? 0.74f : 0.8f) * th, (biped ? 0.1f : -0.02f) * th, rig.hips});
    keys.push_back({glm::mix(hips, spine, 0.5f), (biped ? 0.86f : 0.9f) * tw, (biped ? 0.9f : 0.92f) * th, -0.12f * th, rig.hips});
    keys.push_back({spine, tw, (biped ? 1.06f : 1.04f) * th, (biped ? -0.32f : -0.28f) * th, rig.spine});
    const size_t chestKey = keys.size();
    keys.push_back({chest, (biped ? 0.84f : 0.94f) * tw, (biped ? 1.14f : 0.98f) * th, (biped ? -0.42f : -0.2f) * th, rig.chest});
    const int nn = static_cast<int>(rig.neck.size());
    for (int i = 0; i < nn; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(nn);
        float r = glm::mix(rig.neckBaseRadius, rig.neckTopRadius, std::sqrt(t));
        float base = 1.0f - t;  // the first ring spreads toward the chest
        keys.push_back({rig.Rest(rig.neck[i]), r * (0.88f + 0.25f * base * base), r * (1.0f + 0.2f * base * base),
                        -0.15f * r * base, rig.neck[i]});
    }
    const size_t headKey = keys.size();
    glm::vec3 head = rig.Rest(rig.head);
    const float snout = s.snout;
    // A hunter's skull is broad behind the eyes (the jaw muscles) and narrows to the snout; a
    // duck bill spreads flat at the tip; a hooked beak turns down.
    const bool hunter = s.carnivore && s.plan != DinoBodyPlan::Flier;
    const bool duck = s.beak == BeakKind::Duck, hooked = s.beak == BeakKind::Hooked;
    const float tipWidth = duck ? 1.6f : hooked ? 0.6f : 1.0f, tipDrop = hooked ? -0.35f * hh * snout : 0.0f;
    keys.push_back({head, (hunter ? 1.02f : 0.9f) * hw, 0.95f * hh, 0.0f, rig.head});
    keys.push_back({glm::mix(head, rig.snoutTip, 0.3f), hw, hh, 0.0f, rig.head});
    keys.push_back({glm::mix(head, rig.snoutTip, 0.65f), (hunter ? 0.74f : 0.8f) * hw, hh * (0.55f + 0.45f * snout), 0.0f, rig.head});
    keys.push_back({glm::mix(head, rig.snoutTip, 0.92f), 0.58f * hw * glm::mix(tipWidth, 1.0f, 0.4f), hh * snout * (duck ? 0.75f : 1.05f),
                    0.4f * tipDrop, rig.head});
    keys.push_back({rig.snoutTip, 0.38f * hw * tipWidth, hh * snout * (duck ? 0.42f : hooked ? 0.5f : 0.7f), tipDrop, rig.head});
    DinoTrunk trunk;
    std::vector<float> along;
    trunk.rings = Rings(keys, s.length / 85.0f, -1, &along);
    FrameRings(trunk.rings, {0, 1, 0});
    trunk.hips = along[hipsKey];
    trunk.chest = along[chestKey];
    trunk.neck = along[chestKey + 1];
    trunk.head = along[headKey];
    trunk.end = along.back();
    return trunk;
}

std::vector<LoftRing> JawRings(const DinoRig& rig) {
    const float hw = rig.headHalfWidth, hh = rig.headHalfHeight;
    glm::vec3 hinge = rig.Rest(rig.jaw);
    glm::vec3 back = hinge - glm::normalize(rig.jawTip - hinge) * (0.1f * rig.headLength);
    std::vector<Key> keys = {{back, 0.7f * hw, 0.36f * hh, 0.0f, rig.jaw},
                             {hinge, 0.85f * hw, 0.46f * hh, 0.0f, rig.jaw},
                             {glm::mix(hinge, rig.jawTip, 0.5f), 0.72f * hw, 0.38f * hh, 0.0f, rig.jaw},
                             {rig.jawTip, 0.45f * hw, 0.24f * hh, 0.0f, rig.jaw}};
    std::vector<LoftRing> rings = Rings(keys, rig.species->length / 85.0f, -1);
    FrameRings(rings, {0, 1, 0});
    return rings;
}

// [SECTION] limbs
// A walker's leg from the hip to the ball of the foot (the toes are their own tubes): a thigh
// with the muscle mass behind the bone, a bony knee, the calf high on the shin, a slim ankle
// and, for the upright quadrupeds, a pillar that spreads into a round pad on the ground. Rings'
// `up` points forward along a leg, so a negative drop moves a ring's mass back.
std::vector<Key> LegKeys(const DinoRig& rig, const RigLimb& limb) {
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
    std::vector<Key> keys = {{joint(0) + glm::vec3(0, 0.6f * r, 0), 0.55f * r, 0.8f * r, 0, thigh},  // rounded off inside the body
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

std::vector<LoftRing> LimbRings(const DinoRig& rig, const RigLimb& limb) {
    const float r = limb.radius;
    std::vector<Key> keys;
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
    const float spacing = limb.kind == LimbKind::Wing ? rig.species->arm / 50.0f : rig.species->length / 70.0f;
    std::vector<LoftRing> rings = Rings(keys, spacing, parent);
    FrameRings(rings, limb.kind == LimbKind::Wing ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
    return rings;
}

// [SECTION] feet
// A toe or claw: a tube through `points` on one bone, its radius from `r0` at the first point to
// `r1` at the last, with rings about `spacing` apart (at least two between points).
void Digit(SkinWriter& out, const std::vector<glm::vec3>& points, float r0, float r1, int bone, float spacing, int sides,
           glm::vec3 upHint, const SurfaceColor& color) {
    std::vector<Key> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        float r = glm::mix(r0, r1, t);
        keys.push_back({points[i], r, 0.9f * r, 0.0f, bone});
    }
    std::vector<LoftRing> rings = Rings(keys, spacing, bone);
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

// Three toes on the ground with their claws (a walker's, or a sprawler's spread wider), the
// inner one raised and carrying a sickle claw where the species has one; an upright
// quadruped's pad gets blunt nails round its front.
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

// A wing membrane from the arm's leading edge back to the flank, a thin sheet with two faces.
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

}  // namespace

SurfacePoint TrunkSurface(const DinoTrunk& trunk, float along, float angle) {
    const auto& rings = trunk.rings;
    size_t i = 0;
    while (i + 1 < rings.size() && rings[i + 1].along < along) ++i;
    size_t j = std::min(i + 1, rings.size() - 1);
    float span = rings[j].along - rings[i].along;
    float t = span > 1e-6f ? std::clamp((along - rings[i].along) / span, 0.0f, 1.0f) : 0.0f;
    const LoftRing& a = rings[i];
    const LoftRing& b = rings[j];
    float rad = glm::radians(angle), c = std::cos(rad), sn = std::sin(rad);
    auto at = [&](const LoftRing& r) { return r.center + r.up * r.drop + r.side * (r.rx * c) + r.up * (r.ry * sn); };
    auto normal = [&](const LoftRing& r) { return glm::normalize(r.side * (c / r.rx) + r.up * (sn / r.ry)); };
    SurfacePoint p;
    p.position = glm::mix(at(a), at(b), t);
    p.normal = glm::normalize(glm::mix(normal(a), normal(b), t));
    p.weights = BoneWeights::Mix(a.weights, b.weights, t);
    int heaviest = 0;
    for (int k = 1; k < 4; ++k)
        if (p.weights.weight[k] > p.weights.weight[heaviest]) heaviest = k;
    p.bone = static_cast<int>(p.weights.index[heaviest]);
    return p;
}

glm::vec4 skin::Color(const DinoSpecies& s, float along, float topness, glm::vec3 position) {
    const DinoColors& c = s.colors;
    glm::vec3 col = glm::mix(c.belly, c.back, glm::smoothstep(-0.45f, 0.2f, topness));
    float onTop = glm::smoothstep(-0.15f, 0.35f, topness);
    float x = along * c.patternScale;
    float mark = 0.0f;
    switch (c.kind) {
    case SkinPattern::Plain: break;
    case SkinPattern::Stripes: mark = glm::smoothstep(0.35f, 0.65f, std::sin(x * glm::two_pi<float>() + 2.0f * std::abs(position.x) / s.length * 8.0f)); break;
    case SkinPattern::Bands: mark = glm::smoothstep(-0.1f, 0.3f, std::sin(x * glm::two_pi<float>())) * 0.8f; break;
    case SkinPattern::Spots: {
        glm::vec3 q = position * (c.patternScale * 1.6f);
        float n = std::sin(q.x * 2.1f + std::sin(q.z * 1.3f) * 2.0f) * std::sin(q.z * 2.3f + q.y * 1.7f) * std::sin(q.y * 1.9f + q.x * 0.7f);
        mark = glm::smoothstep(0.15f, 0.35f, n);
        break;
    }
    }
    col = glm::mix(col, c.pattern, mark * onTop * 0.85f);
    col *= 0.92f + 0.08f * glm::smoothstep(0.9f, 1.0f, topness);  // a lighter ridge along the spine reads the shape
    return glm::vec4(col, kHideGloss);
}

float skin::TilesAround(const DinoSpecies& s, float radius) {
    const float tile = s.length / HideTexturesFor(s.colors.hide).tilesAlong;
    return std::max(1.0f, std::round(glm::two_pi<float>() * radius / tile));
}

DinoBodyMesh BuildDinoBody(const DinoRig& rig) {
    const DinoSpecies& s = *rig.species;
    SkinWriter out(s.name + "_Body");
    DinoBodyMesh body;
    body.trunk = Trunk(rig);
    const float trunkTiles = skin::TilesAround(s, std::sqrt(0.5f * (rig.torsoHalfWidth * rig.torsoHalfWidth + rig.torsoHalfHeight * rig.torsoHalfHeight)));
    const float headStart = body.trunk.head;
    // A beak is dark horn over the last fifth of the snout and of the jaw.
    const float beakFrom = s.beak == BeakKind::None ? 1e9f : glm::mix(headStart, body.trunk.end, 0.8f);
    auto beak = [&](glm::vec4 c, float at) { return glm::mix(c, skin::kBeak, glm::smoothstep(beakFrom - 0.02f * s.length, beakFrom, at)); };
    auto trunkColor = [&](const LoftRing& r, glm::vec3 p, glm::vec3 n) {
        float topness = glm::dot(n, r.up);
        if (r.along > headStart) return beak(skin::Color(s, r.along, 0.3f + 0.7f * topness, p), r.along);
        return skin::Color(s, r.along, topness, p);
    };
    const std::vector<LoftRing> jaw = JawRings(rig);
    const float jawBeakFrom = 0.75f * jaw.back().along;
    out.Tube(body.trunk.rings, 14, trunkColor, true, true, trunkTiles);
    out.Tube(jaw, 10, [&](const LoftRing& r, glm::vec3 p, glm::vec3 n) {
        glm::vec4 c = skin::Color(s, headStart + r.along, glm::dot(n, r.up) * 0.5f - 0.5f, p);
        return s.beak == BeakKind::None ? c : glm::mix(c, skin::kBeak, glm::smoothstep(jawBeakFrom - 0.02f * s.length, jawBeakFrom, r.along));
    }, true, true, std::max(1.0f, std::round(0.6f * trunkTiles)));  // about the head's small scales

    for (const RigLimb& limb : rig.limbs) {
        std::vector<LoftRing> rings = LimbRings(rig, limb);
        auto limbColor = [&](const LoftRing& r, glm::vec3 p, glm::vec3 n) {
            float outer = n.x * static_cast<float>(limb.side);
            glm::vec4 c = skin::Color(s, body.trunk.hips + r.along * 0.5f, 0.6f * outer + 0.4f * n.y + 0.2f, p);
            float low = limb.kind == LimbKind::Wing ? 0.0f : glm::smoothstep(0.3f * s.hipHeight, 0.0f, p.y);
            return glm::mix(c, c * 0.7f, low);
        };
        out.Tube(rings, 8, limbColor, true, true, skin::TilesAround(s, limb.radius));
        if (limb.kind == LimbKind::Wing) WingMembrane(out, rig, limb, rings);
        Feet(out, rig, limb, limbColor);
    }
    AddDinoFeatures(out, rig, body.trunk);

    std::vector<glm::mat4> bind;
    bind.reserve(rig.bones.size());
    for (const RigBone& b : rig.bones) bind.push_back(glm::translate(glm::mat4(1.0f), -b.position));
    body.mesh = out.Finish(std::move(bind));
    return body;
}

}  // namespace content
