// The seven states' motion, written as angles over normalized clip time. Angles are degrees in
// the root's axes: +X pitches the nose (or a foot) down, +Y turns the nose right and swings the
// tail left, +Z rolls the back to the left. A wing's flap angle is positive downward.
#include <algorithm>
#include <cmath>

#include "assets/dinos/dino_motion_frame.h"
#include "engine/anim/curves.h"

namespace content {

namespace {

constexpr float kTau = 6.28318530718f;

float Wave(float u, float cycles, float phase = 0.0f) { return std::sin(kTau * (cycles * u + phase)); }
float Fract(float x) { return x - std::floor(x); }
float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

struct Ctx {
    const MotionSetup& m;
    const DinoRig& rig;
    const DinoSpecies& s;
    float H;  // hip height (for fliers, a body size)
    bool biped, flier;

    // Each limb's phase in a gait, as the rig lists them (left side first).
    float Phase(const RigLimb& l, bool run) const {
        bool left = l.side < 0, front = l.kind == LimbKind::FrontLeg;
        if (biped) return left ? 0.0f : 0.5f;
        if (run) return (left != front) ? 0.0f : 0.5f;        // trot: diagonal pairs together
        return (left ? 0.0f : 0.5f) + (front ? 0.25f : 0.0f);  // walk: hind, fore, hind, fore
    }
};

// A planted foot's place in its step cycle: back along the ground in stance, lifted forward in swing.
void Step(const Gait& g, float p, LimbFrame& lf) {
    p = Fract(p);
    if (p < g.duty) {
        float t = p / g.duty;
        lf.step = {0.0f, 0.0f, g.stride * (0.5f - t)};
        lf.footPitch = 22.0f * Smooth(0.65f, 1.0f, t);
        lf.toePitch = 0.0f;
    } else {
        float t = (p - g.duty) / (1.0f - g.duty);
        lf.step = {0.0f, g.lift * std::sin(3.14159265f * t), g.stride * (Smooth(0.0f, 1.0f, t) - 0.5f)};
        lf.footPitch = 22.0f * (1.0f - Smooth(0.0f, 0.6f, t));
        lf.toePitch = 35.0f * std::sin(3.14159265f * t);
    }
}

void SetWing(const RigLimb& l, LimbFrame& lf, float flap, float foreFlap, float fingerFlap, float sweep) {
    float side = static_cast<float>(l.side);
    lf.planted = false;
    lf.swing[0] = {0.0f, side * sweep, -side * flap};
    lf.swing[1] = {0.0f, side * 0.5f * sweep, -side * foreFlap};
    lf.swing[2] = {0.0f, side * 0.3f * sweep, -side * fingerFlap};
}

// Arms, wings and a flier's trailing legs; the walkers' legs stay planted unless a state says.
void Limbs(const Ctx& c, float armSwing, float u, float cycles, float flap, float sweep, MotionFrame& f) {
    for (size_t j = 0; j < c.rig.limbs.size(); ++j) {
        const RigLimb& l = c.rig.limbs[j];
        LimbFrame& lf = f.limbs[j];
        if (l.kind == LimbKind::Arm) {
            lf.planted = false;
            float w = armSwing * Wave(u, cycles, l.side < 0 ? 0.0f : 0.5f);
            lf.swing[0] = {w, 0.0f, 0.0f};
            lf.swing[1] = {0.5f * w - 8.0f, 0.0f, 0.0f};
        } else if (l.kind == LimbKind::Wing) {
            float beat = flap * Wave(u, cycles);
            SetWing(l, lf, beat, 0.6f * flap * Wave(u, cycles, -0.08f), 0.35f * flap * Wave(u, cycles, -0.15f), sweep * Wave(u, cycles, 0.25f));
        } else if (c.flier) {
            lf.planted = false;
            lf.swing[0] = {-6.0f + 4.0f * Wave(u, cycles, 0.3f), 0.0f, 0.0f};
            lf.swing[1] = {3.0f * Wave(u, cycles, 0.4f), 0.0f, 0.0f};
        }
    }
}

// Bends the head down by x: the hips tip forward (the tail rising to balance), the neck curls
// down and the head turns back up part of the way so the snout leads; the planted legs take up
// the lean. `settle` also sinks the hips back (feeding, not lunging).
void Bend(const Ctx& c, float x, bool settle, MotionFrame& f) {
    const float hips = (c.biped ? 22.0f : 12.0f) * x, neck = 90.0f * x;
    f.hips.x += hips;
    f.chest.x += 0.15f * neck;  // the shoulders take part of the curl, easing the bend at the neck's base
    f.neck.x += 0.85f * neck;
    f.head.x -= 0.45f * (hips + neck);
    f.hipsMove.y -= 0.05f * c.H * x;
    if (settle) f.hipsMove.z -= 0.04f * c.H * x;
    f.tail.x -= (c.biped ? 14.0f : 4.0f) * x;
}

void Idle(const Ctx& c, float u, MotionFrame& f) {
    float breathe = Wave(u, 2.0f);
    f.hipsMove.y = -0.006f * c.H * breathe;
    f.spine = {1.2f * breathe, 0, 0};
    f.chest = {-0.8f * breathe, 0, 0};
    f.neck = {3.0f * Wave(u, 1, 0.25f), 16.0f * Wave(u, 1), 0};
    f.head = {-3.0f * Wave(u, 1, 0.25f) + 4.0f * Wave(u, 2, 0.1f), 10.0f * Wave(u, 1, -0.05f), 3.0f * Wave(u, 1)};
    f.jaw = 4.0f * std::max(0.0f, Wave(u, 1, 0.6f));
    f.tail = {2.0f * Wave(u, 1), 0, 0};
    f.tailSway = 3.0f;
    f.tailWave = u;
    if (c.flier) {
        f.hipsMove.y = -0.02f * c.s.length * Wave(u, 1, 0.25f);
        Limbs(c, 0, u, 1, 9.0f, 3.0f, f);
        for (size_t j = 0; j < c.rig.limbs.size(); ++j)
            if (c.rig.limbs[j].kind == LimbKind::Wing) f.limbs[j].swing[0].z += c.rig.limbs[j].side * 5.0f;  // held a little raised
        return;
    }
    Limbs(c, 4.0f, u, 2, 0, 0, f);
}

void Locomotion(const Ctx& c, float u, bool run, MotionFrame& f) {
    const Gait& g = c.m.gait;
    if (c.flier) {
        float flap = run ? 48.0f : 36.0f;
        f.hipsMove.y = -0.035f * c.s.length * Wave(u, 1, 0.25f) * (run ? 1.3f : 1.0f);
        f.neck = {4.0f * Wave(u, 1, 0.3f), 0, 0};
        f.head = {-4.0f * Wave(u, 1, 0.3f), 0, 0};
        Limbs(c, 0, u, 1, flap, 10.0f, f);
        return;
    }
    const float mid = 0.5f * g.duty;  // the left foot's mid-stance
    const float lean = c.biped ? 1.0f : 0.5f;
    if (run) {
        f.hipsMove.y = -0.05f * c.H - 0.045f * c.H * lean * std::cos(kTau * 2.0f * (u - mid));
        f.hips = {(c.biped ? 7.0f : 1.5f) + 2.0f * Wave(u, 2, 0.1f), 3.0f * lean * Wave(u, 1), 1.5f * lean * std::cos(kTau * (u - mid))};
        f.neck = {(c.biped ? 8.0f : 4.0f) + 3.0f * Wave(u, 2, 0.2f), -3.0f * Wave(u, 1), 0};
        f.head = {-(c.biped ? 12.0f : 5.0f) - 3.0f * Wave(u, 2, 0.2f), -2.0f * Wave(u, 1), 0};
        f.tail = {c.biped ? -12.0f : -4.0f, 0, 0};
        f.tailSway = 2.5f;
        f.jaw = 6.0f + 4.0f * Wave(u, 2);
    } else {
        f.hipsMove.y = 0.022f * c.H * lean * std::cos(kTau * 2.0f * (u - mid));
        f.hipsMove.x = -0.02f * c.H * lean * std::cos(kTau * (u - mid));
        f.hips = {1.0f * Wave(u, 2, 0.15f), 4.0f * lean * Wave(u, 1), 2.5f * lean * std::cos(kTau * (u - mid))};
        f.neck = {3.0f * std::cos(kTau * 2.0f * (u - mid)), -3.0f * Wave(u, 1), 0};
        f.head = {-3.0f * std::cos(kTau * 2.0f * (u - mid)), -1.5f * Wave(u, 1), 0};
        f.tail = {1.5f * Wave(u, 2), 0, 0};
        f.tailSway = 4.0f;
    }
    f.spine = {0, -1.5f * lean * Wave(u, 1), 0};
    f.chest = {0, -1.5f * lean * Wave(u, 1), 0};
    f.tailWave = u + 0.5f;  // the tail swings against the hips
    for (size_t j = 0; j < c.rig.limbs.size(); ++j) {
        const RigLimb& l = c.rig.limbs[j];
        if (l.kind == LimbKind::HindLeg || l.kind == LimbKind::FrontLeg) Step(g, u + c.Phase(l, run), f.limbs[j]);
    }
    Limbs(c, run ? 12.0f : 6.0f, u, 1, 0, 0, f);
}

void Eat(const Ctx& c, float u, MotionFrame& f) {
    const float peck = Wave(u, 3), chew = 0.5f + 0.5f * Wave(u, 6);
    if (c.flier) {  // a swoop at the water: head down, wings half folded, the beak snapping
        f.neck = {18.0f, 0, 0};
        f.head = {28.0f + 6.0f * peck, 0, 0};
        f.jaw = 20.0f * chew;
        Limbs(c, 0, u, 2, 10.0f, 0.0f, f);
        for (size_t j = 0; j < c.rig.limbs.size(); ++j)
            if (c.rig.limbs[j].kind == LimbKind::Wing) f.limbs[j].swing[1].y += c.rig.limbs[j].side * 25.0f;
        return;
    }
    if (c.s.eatsHigh) {  // browsing the tree tops: neck raised, the head reaching and nodding
        f.neck = {-18.0f, 4.0f * Wave(u, 1), 0};
        f.head = {-10.0f + 6.0f * Wave(u, 2), 0, 0};
    } else {
        f.neck = {0.0f, 3.0f * Wave(u, 1), 0};
        f.head = {20.0f + 8.0f * peck, 4.0f * Wave(u, 1, 0.2f), 0};
        Bend(c, c.m.bend, true, f);
    }
    f.jaw = 12.0f * chew;
    f.tailSway = 3.0f;
    f.tailWave = 0.5f * u;
    Limbs(c, 3.0f, u, 1, 0, 0, f);
}

void Attack(const Ctx& c, float u, MotionFrame& f) {
    // (wind-up, strike, jaw opening): rear back, lunge with the jaws wide, snap shut at the bite.
    static const engine::Keyframes keys = {{0.0f, {0, 0, 0}},
                                           {0.35f, {1, 0, 0.7f}},
                                           {kStrikeTime, {0, 1, 1}, engine::Ease::OutCubic},
                                           {kBiteTime, {0, 1, 0}, engine::Ease::InQuad},
                                           {0.78f, {0, 0.6f, 0.1f}},
                                           {1.0f, {0, 0, 0}}};
    glm::vec3 k = engine::Evaluate(keys, u);
    const float wind = k.x, strike = k.y, open = k.z;
    const bool horned = c.s.browHorns > 0.3f;
    const float lunge = c.biped ? 0.25f : 0.18f;
    f.jaw = open * (c.s.carnivore ? 32.0f : 22.0f);
    if (c.flier) {
        f.neck = {-10.0f * wind + 22.0f * strike, 0, 0};
        f.head = {-8.0f * wind + 18.0f * strike, 0, 0};
        Limbs(c, 0, u, 1, 25.0f * (1.0f - strike), 0.0f, f);
        for (size_t j = 0; j < c.rig.limbs.size(); ++j)
            if (c.rig.limbs[j].kind == LimbKind::Wing) f.limbs[j].swing[0].y += c.rig.limbs[j].side * 28.0f * strike;
        return;
    }
    f.hipsMove = {0.0f, -0.04f * c.H * strike, c.H * (lunge * strike - 0.06f * wind)};
    f.hips = {(c.biped ? 7.0f : 2.0f) * strike - 4.0f * wind, 0, 0};
    f.neck = {-14.0f * wind + (horned ? 10.0f : 16.0f) * strike, 0, 0};
    f.head = {-12.0f * wind + (horned ? 24.0f : 10.0f) * strike, 0, 0};
    f.tail = {6.0f * wind - 5.0f * strike, 0, 0};
    if (c.s.tailSpikes || c.s.armour) {  // a lash of the spiked or clubbed tail
        f.tail.y = -45.0f * wind + 90.0f * strike;
        f.hips.y = 8.0f * strike - 4.0f * wind;
    }
    f.tailSway = 2.0f;
    f.tailWave = u;
    Bend(c, c.m.bend * strike, false, f);
    Limbs(c, 0, u, 1, 0, 0, f);
    for (size_t j = 0; j < c.rig.limbs.size(); ++j)
        if (c.rig.limbs[j].kind == LimbKind::Arm) f.limbs[j].swing[0] = {-35.0f * strike + 10.0f * wind, 0, 0};
}

void Hurt(const Ctx& c, float u, MotionFrame& f) {
    static const engine::Keyframes keys = {{0.0f, {0, 0, 0}}, {0.12f, {1, 0, 0}, engine::Ease::OutQuad}, {0.45f, {0.7f, 0, 0}}, {1.0f, {0, 0, 0}}};
    const float h = engine::Evaluate(keys, u).x;
    f.hipsMove = {0.04f * c.H * h, -0.05f * c.H * h, -0.03f * c.H * h};
    f.hips = {-3.0f * h, -6.0f * h, 7.0f * h};
    f.neck = {-15.0f * h, 25.0f * h, 0};
    f.head = {-20.0f * h, 8.0f * h, 10.0f * h};
    f.jaw = 30.0f * h;
    f.tail = {-6.0f * h, -20.0f * h, 0};
    f.tailSway = 6.0f * h;
    f.tailWave = 3.0f * u;
    if (c.flier) {
        f.hipsMove = {0.0f, -0.05f * c.s.length * h, 0.0f};
        Limbs(c, 0, u, 3, 30.0f * h + 6.0f, 15.0f * h, f);
        return;
    }
    Limbs(c, 25.0f * h, u, 3, 0, 0, f);
}

void Death(const Ctx& c, float u, MotionFrame& f) {
    if (c.flier) {  // wings fold, the body goes limp; physics takes it down
        float b = Smooth(0.0f, 0.4f, u);
        f.neck = {35.0f * b, 10.0f * b, 0};
        f.head = {25.0f * b, 0, 15.0f * b};
        f.jaw = 20.0f * b;
        f.tail = {15.0f * b, 0, 0};
        for (size_t j = 0; j < c.rig.limbs.size(); ++j) {
            const RigLimb& l = c.rig.limbs[j];
            float side = static_cast<float>(l.side);
            if (l.kind == LimbKind::Wing) {
                SetWing(l, f.limbs[j], -40.0f * b, 20.0f * b, 0.0f, 0.0f);
                f.limbs[j].swing[1].y = side * 70.0f * b;
                f.limbs[j].swing[2].y = side * 95.0f * b;
            } else {
                f.limbs[j].planted = false;
                f.limbs[j].swing[0] = {25.0f * b, 0, 0};
            }
        }
        return;
    }
    const float a = Smooth(0.0f, 0.28f, u);                  // stagger: head flung up, knees buckle
    const float b = std::pow(Smooth(0.2f, 0.68f, u), 1.4f);  // the fall onto the left side, gathering speed
    const float bounce = std::sin(3.14159265f * Smooth(0.68f, 0.85f, u)) * (1.0f - Smooth(0.85f, 1.0f, u));
    // Upright walkers fall onto the left flank; a sprawling reptile slumps onto its belly.
    const bool flop = c.s.sprawl;
    const float rest = c.rig.Rest(c.rig.hips).y;
    const float lie = (flop ? 0.95f * c.rig.torsoHalfHeight : 1.0f * c.rig.torsoHalfWidth) - rest;  // hips' drop onto the ground
    const float hipX = flop || c.rig.limbs.empty() ? 0.0f : std::abs(c.rig.Rest(c.rig.limbs[0].bones[0]).x) + 0.35f * c.rig.torsoHalfWidth;
    const float roll = flop ? 12.0f : (c.biped ? 88.0f : 84.0f);
    f.hipsMove = {-hipX * b, -0.12f * c.H * a * (1.0f - b) + lie * b + 0.04f * c.H * bounce, 0.0f};
    f.hips = {-6.0f * a * (1.0f - b) + 3.0f * b, 0, roll * b - 4.0f * bounce};
    // Lying, an upright walker's neck arches back and its tail curves up toward its back, both
    // along the ground: the pose of a dinosaur that has dropped dead.
    const float arch = flop ? 0.0f : b * (0.6f + 0.4f * std::min(1.0f, c.s.neck / 0.2f));
    f.neck = {-22.0f * a * (1.0f - b) + (flop ? -12.0f * b : -38.0f * arch), (flop ? -15.0f : -6.0f) * b, 0};
    f.head = {-15.0f * a * (1.0f - b) + (flop ? -6.0f : -14.0f) * b, -10.0f * b, -10.0f * b};
    f.jaw = 18.0f * a + (flop ? 10.0f : 16.0f) * b;
    f.tail = {-8.0f * a * (1.0f - b) - (flop ? 0.0f : 16.0f) * b, (flop ? 26.0f : 10.0f) * b, 0};
    f.tailSway = 3.0f * (1.0f - b);
    f.tailWave = 2.0f * u;
    for (size_t j = 0; j < c.rig.limbs.size(); ++j) {
        const RigLimb& l = c.rig.limbs[j];
        LimbFrame& lf = f.limbs[j];
        lf.planted = false;
        const bool top = l.side > 0;  // the legs on the upper side splay a little
        if (l.kind == LimbKind::Arm) {
            lf.swing[0] = {-20.0f * a + 25.0f * b, 0, 0};
            lf.swing[1] = {15.0f * b, 0, 0};
            continue;
        }
        const float flex = l.kind == LimbKind::FrontLeg ? -1.0f : 1.0f;  // elbows bend the other way
        if (flop) {  // legs splay flat as the belly comes down
            lf.swing[0] = {0, 0, static_cast<float>(l.side) * 70.0f * b};
            lf.swing[1] = {flex * 20.0f * b, 0, 0};
            lf.swing[2] = {0, 0, -static_cast<float>(l.side) * 40.0f * b};
            continue;
        }
        // The upper legs fall across the lower ones; the lower ones stretch out on the ground.
        lf.swing[0] = {flex * (-22.0f * a * (1.0f - b)) + (top ? -12.0f : 8.0f) * b, 0, (top ? -17.0f : 6.0f) * b};
        lf.swing[1] = {flex * (38.0f * a * (1.0f - b) + 22.0f * b), 0, 0};
        lf.swing[2] = {flex * (-18.0f * a * (1.0f - b) - 10.0f * b), 0, 0};
        lf.swing[3] = {25.0f * b, 0, 0};
    }
}

}  // namespace

void StateFrame(const MotionSetup& m, DinoAnimState state, float u, MotionFrame& f) {
    const DinoSpecies& s = *m.rig.species;
    const bool flier = s.plan == DinoBodyPlan::Flier;
    Ctx c{m, m.rig, s, flier ? 0.3f * s.length : s.hipHeight, s.plan == DinoBodyPlan::Biped, flier};
    switch (state) {
    case DinoAnimState::Idle: Idle(c, u, f); break;
    case DinoAnimState::Walk: Locomotion(c, u, false, f); break;
    case DinoAnimState::Run: Locomotion(c, u, true, f); break;
    case DinoAnimState::Eat: Eat(c, u, f); break;
    case DinoAnimState::Attack: Attack(c, u, f); break;
    case DinoAnimState::Hurt: Hurt(c, u, f); break;
    case DinoAnimState::Death: Death(c, u, f); break;
    }
}

}  // namespace content
