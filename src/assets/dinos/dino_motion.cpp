/*
 * Turns an animation state and a point `u` in its clip into bone rotations for one species' rig.
 * The DinoMotion constructor picks the gait and clip length, then for some states searches for a
 * bend by running Compute on trial values, so both must be set before the search. Compute gets the
 * moment's targets from StateFrame, spreads them over the body chain and fits planted legs by
 * inverse kinematics, while At keeps the last pose. PoseJoints and PosePoint run the chain
 * forward, from local rotations to positions.
 */
#include "assets/dinos/dino_motion.h"

#include <algorithm>
#include <cmath>

#include "assets/dinos/dino_motion_frame.h"
#include "assets/dinos/skin_writer.h"
#include "engine/core/transform.h"

namespace content {

namespace {

glm::quat E(glm::vec3 degrees) { return engine::EulerToQuat(degrees); }

glm::quat FromTo(glm::vec3 from, glm::vec3 to) { return RotationBetween(from, to); }

float StateLength(const DinoRig& rig, DinoAnimState state, const Gait& walk, const Gait& run) {
    const DinoSpecies& s = *rig.species;
    const bool flier = s.plan == DinoBodyPlan::Flier;
    switch (state) {
    case DinoAnimState::Idle: return flier ? 3.0f : 4.0f;
    case DinoAnimState::Walk: return walk.length;
    case DinoAnimState::Run: return run.length;
    case DinoAnimState::Eat: return 3.0f;
    case DinoAnimState::Attack: return std::clamp(0.9f + 0.05f * s.length, 0.9f, 2.0f);
    case DinoAnimState::Hurt: return 0.9f;
    case DinoAnimState::Death: return std::clamp(1.9f + 0.03f * s.length, 1.9f, 2.6f);
    }
    return 1.0f;
}

}  // namespace

// The names are indexed by the enum's value, so their order must follow DinoAnimState.
const char* DinoAnimStateName(DinoAnimState state) {
    static const char* const names[kDinoAnimStateCount] = {"Idle", "Walk", "Run", "Eat", "Attack", "Hurt", "Death"};
    return names[static_cast<int>(state)];
}

Gait GaitFor(const DinoRig& rig, bool run) {
    const DinoSpecies& s = *rig.species;
    Gait g;
    // Fliers take no steps: only the length is set, and the other fields keep Gait's defaults.
    if (s.plan == DinoBodyPlan::Flier) {
        g.length = run ? 0.6f : 1.0f;
        return g;
    }
    // The longest step the shortest leg allows: the foot's reach fore and aft under its hip.
    float reach = 1e9f;
    for (const RigLimb& l : rig.limbs) {
        if (l.kind != LimbKind::HindLeg && l.kind != LimbKind::FrontLeg) continue;
        float legLen = glm::length(rig.LocalRest(l.bones[1])) + glm::length(rig.LocalRest(l.bones[2]));
        float drop = rig.Rest(l.bones[0]).y - rig.Rest(l.bones[2]).y;
        float out = rig.Rest(l.bones[2]).x - rig.Rest(l.bones[0]).x;  // a sprawl puts the foot out to the side
        // Pythagoras with the leg at 96 % of its full length, so the knee never has to lock
        // straight. The floor keeps the root real and the reach at a tenth of the leg or more,
        // even when the hip stands too high for it.
        reach = std::min(reach, std::sqrt(std::max(0.96f * 0.96f * legLen * legLen - drop * drop - out * out, 0.01f * legLen * legLen)));
    }
    const bool biped = s.plan == DinoBodyPlan::Biped;
    g.stride = (run ? 1.8f : 1.15f) * reach;
    g.duty = run ? (biped ? 0.38f : 0.45f) : 0.62f;
    g.lift = (run ? 0.2f : 0.1f) * s.hipHeight;
    // A foot is down for `duty` of the cycle, and in that time the body must cover exactly one
    // stride. With a reach of 1 and a walk of 2 units per second: 1.15 / (2 * 0.62) = 0.93 s.
    g.length = g.stride / ((run ? s.runSpeed : s.walkSpeed) * g.duty);
    return g;
}

DinoMotion::DinoMotion(std::shared_ptr<const DinoRig> rig, DinoAnimState state) : rig_(std::move(rig)), state_(state) {
    gait_ = GaitFor(*rig_, state == DinoAnimState::Run);
    length_ = StateLength(*rig_, state, GaitFor(*rig_, false), GaitFor(*rig_, true));
    if (rig_->species->plan == DinoBodyPlan::Flier) return;
    // The least bend that brings the snout down to `height`: a scan for the first bend that
    // does (bending on can curl the head back up), then bisection.
    auto solve = [&](float u, float height) {
        // A pose of its own, so no trial bend ends up in At's cache.
        DinoPose pose;
        auto above = [&](float bend) {
            bend_ = bend;
            Compute(u, pose);
            return PoseSnout(*rig_, pose).y > height;
        };
        float lo = 0.0f, hi = 0.0f;
        while (hi < 2.0f && above(hi)) lo = hi, hi += 0.05f;
        // `lo` is still too high and `hi` low enough: a crossing at 0.12 starts from 0.10 and
        // 0.15, and the first middle, 0.125, becomes `hi`.
        for (int i = 0; i < 16; ++i) {
            float mid = 0.5f * (lo + hi);
            (above(mid) ? lo : hi) = mid;
        }
        // Needed because `above` leaves its last trial in bend_; `hi` is the end that reaches the
        // height.
        bend_ = hi;
    };
    if (state == DinoAnimState::Eat && !rig_->species->eatsHigh) solve(0.5f, 0.12f * rig_->headLength);
    if (state == DinoAnimState::Attack && rig_->snoutTip.y > kStrikeHeight) solve(kStrikeTime, kStrikeHeight);
}

float DinoMotion::biteTime() const { return state_ == DinoAnimState::Attack ? kBiteTime : 0.0f; }

// The reference points into the cache, so a call with another `u` overwrites the pose it shows.
const DinoPose& DinoMotion::At(float u) const {
    if (u != cachedU_) {
        Compute(u, cache_);
        cachedU_ = u;
    }
    return cache_;
}

void DinoMotion::Compute(float u, DinoPose& out) const {
    const DinoRig& rig = *rig_;
    MotionFrame f;
    // StateFrame gets one entry per limb, in the rig's order; the leg loop below reads them by the
    // same index.
    f.limbs.resize(rig.limbs.size());
    StateFrame({rig, gait_, length_, bend_}, state_, u, f);

    // Bones that nothing below sets stay at rest.
    out.local.assign(rig.bones.size(), glm::quat(1, 0, 0, 0));
    out.hipsOffset = f.hipsMove;
    out.local[rig.hips] = E(f.hips);
    out.local[rig.spine] = E(f.spine);
    out.local[rig.chest] = E(f.chest);
    const float nn = static_cast<float>(rig.neck.size());
    // The frame holds the whole neck's turn, so each bone takes an equal share: 30 degrees over
    // three bones is 10 each.
    for (int b : rig.neck) out.local[b] = E(f.neck / nn);
    out.local[rig.head] = E(f.head);
    out.local[rig.jaw] = E({f.jaw, 0.0f, 0.0f});
    const float nt = static_cast<float>(rig.tail.size());
    for (size_t i = 0; i < rig.tail.size(); ++i) {
        // Each bone lags the one before by 0.11 of a cycle, so the sway travels toward the tip.
        // Unlike the tail's overall turn, it is not divided by the bone count.
        float wave = f.tailSway * std::sin(glm::two_pi<float>() * (f.tailWave - 0.11f * static_cast<float>(i)));
        out.local[rig.tail[i]] = E(f.tail / nt + glm::vec3(0.0f, wave, 0.0f));
    }

    // Planted legs: the ball of the foot to its target, the foot tilted by its pitch, hip to ankle
    // by two-bone IK, the toes flat or pointed. Rotations come out local to each parent.
    const glm::quat hipsAbs = out.local[rig.hips];
    const glm::vec3 hipsPos = rig.Rest(rig.hips) + out.hipsOffset;
    const glm::quat spineAbs = hipsAbs * out.local[rig.spine];
    const glm::vec3 spinePos = hipsPos + hipsAbs * rig.LocalRest(rig.spine);
    const glm::quat chestAbs = spineAbs * out.local[rig.chest];
    const glm::vec3 chestPos = spinePos + spineAbs * rig.LocalRest(rig.chest);
    for (size_t j = 0; j < rig.limbs.size(); ++j) {
        const RigLimb& limb = rig.limbs[j];
        const LimbFrame& lf = f.limbs[j];
        const bool leg = (limb.kind == LimbKind::HindLeg || limb.kind == LimbKind::FrontLeg) && limb.bones[3] >= 0;
        // Swinging limbs, and legs without a toe bone, take their angles straight from the frame.
        if (!leg || !lf.planted) {
            for (int k = 0; k < 4; ++k)
                if (limb.bones[k] >= 0) out.local[limb.bones[k]] = E(lf.swing[k]);
            continue;
        }
        const bool front = limb.kind == LimbKind::FrontLeg;
        // Front legs hang from the chest and hind legs from the hips, so body motion moves the hip
        // joint while the foot keeps its target.
        const glm::quat parentAbs = front ? chestAbs : hipsAbs;
        const glm::vec3 hip = (front ? chestPos : hipsPos) + parentAbs * rig.LocalRest(limb.bones[0]);
        const glm::vec3 restHip = rig.Rest(limb.bones[0]), restKnee = rig.Rest(limb.bones[1]);
        const glm::vec3 restAnkle = rig.Rest(limb.bones[2]), restBall = rig.Rest(limb.bones[3]);
        const glm::vec3 ball = restBall + lf.step;
        const glm::quat footTilt = E({lf.footPitch, 0.0f, 0.0f});
        // The foot pivots about the ball, so pitching it lifts the ankle and leaves the ball in
        // place.
        const glm::vec3 ankle = ball + footTilt * (restAnkle - restBall);
        const float a = glm::length(restKnee - restHip), b = glm::length(restAnkle - restKnee);
        const glm::vec3 knee = SolveKnee(hip, ankle, a, b, limb.pole);
        // Bones have no rotation at rest, so the turn from rest direction to posed direction is
        // the bone's absolute rotation.
        const glm::quat thighAbs = FromTo(restKnee - restHip, knee - hip);
        const glm::vec3 reached = knee + glm::normalize(ankle - knee) * b;  // the ankle where the leg could put it
        const glm::quat shinAbs = FromTo(restAnkle - restKnee, reached - knee);
        const glm::quat footAbs = FromTo(restBall - restAnkle, ball - reached);
        // Absolute, so the toes' angle to the ground does not depend on how the leg above is bent.
        const glm::quat toeAbs = E({lf.toePitch, 0.0f, 0.0f});
        out.local[limb.bones[0]] = glm::inverse(parentAbs) * thighAbs;
        out.local[limb.bones[1]] = glm::inverse(thighAbs) * shinAbs;
        out.local[limb.bones[2]] = glm::inverse(shinAbs) * footAbs;
        out.local[limb.bones[3]] = glm::inverse(footAbs) * toeAbs;
    }
}

// One pass over all bones; a pose with too few rotations leaves the remaining bones unturned.
std::vector<glm::vec3> PoseJoints(const DinoRig& rig, const DinoPose& pose) {
    std::vector<glm::vec3> pos(rig.bones.size());
    std::vector<glm::quat> abs(rig.bones.size());
    for (size_t i = 0; i < rig.bones.size(); ++i) {  // parents come before their children
        int p = rig.bones[i].parent;
        glm::quat local = i < pose.local.size() ? pose.local[i] : glm::quat(1, 0, 0, 0);
        if (p < 0) {
            pos[i] = rig.bones[i].position + (static_cast<int>(i) == rig.hips ? pose.hipsOffset : glm::vec3(0.0f));
            abs[i] = local;
        } else {
            pos[i] = pos[p] + abs[p] * rig.LocalRest(static_cast<int>(i));
            abs[i] = abs[p] * local;
        }
    }
    return pos;
}

// Carries a point given in the rest pose along with `bone`, visiting only that bone's ancestors.
// The pose must hold a rotation for each of them.
glm::vec3 PosePoint(const DinoRig& rig, const DinoPose& pose, int bone, glm::vec3 restPoint) {
    std::vector<int> chain;
    for (int b = bone; b >= 0; b = rig.bones[b].parent) chain.push_back(b);
    glm::quat abs(1, 0, 0, 0);
    glm::vec3 pos(0.0f);
    // Root first, since each offset is turned by the rotations of all bones above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        int b = *it;
        glm::vec3 offset = rig.LocalRest(b) + (b == rig.hips ? pose.hipsOffset : glm::vec3(0.0f));
        pos += abs * offset;
        abs = abs * pose.local[b];
    }
    return pos + abs * (restPoint - rig.Rest(bone));
}

}  // namespace content
