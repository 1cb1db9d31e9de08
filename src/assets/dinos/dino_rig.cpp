/*
 * Turns a species' proportions into a skeleton at rest: named bones with root-space positions, a
 * record for each limb, and the body sizes the limbs are scaled by. The build runs outward from
 * the hips, through back, neck and head, then down the tail, and finally hangs the limbs from the
 * finished hips and chest. Every stage appends through one writer and keeps the returned index as
 * the parent of the next bone, so parents precede their children. Sizes and axis bones therefore
 * have to be set before any limb is added.
 */
#include "assets/dinos/dino_rig.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Positive degrees point up, and the sign of towardZ picks forward or backward: 30 degrees with 1
// gives (0, 0.5, 0.87), with -1 it gives (0, 0.5, -0.87).
glm::vec3 Pitched(float degrees, float towardZ) {  // a unit direction in the YZ plane
    float r = glm::radians(degrees);
    return {0.0f, std::sin(r), towardZ * std::cos(r)};
}

class RigWriter {
public:
    explicit RigWriter(DinoRig& rig) : rig_(rig) {}
    // The position is in root space, not relative to the parent; LocalRest does that subtraction
    // later. The returned index stays valid because bones are only appended.
    int Add(std::string name, int parent, glm::vec3 position) {
        rig_.bones.push_back({std::move(name), parent, position});
        return static_cast<int>(rig_.bones.size()) - 1;
    }

private:
    DinoRig& rig_;
};

const char* SideName(int side) { return side < 0 ? "_L" : "_R"; }

// Legs stand on the ground: the ball of the foot under the hip (or out to the side for a sprawl),
// the ankle above it along a tilted foot, the knee solved in between.
void AddLeg(DinoRig& rig, RigWriter& w, const DinoSpecies& s, LimbKind kind, int side, int parent, glm::vec3 hip) {
    const bool biped = s.plan == DinoBodyPlan::Biped;
    const bool front = kind == LimbKind::FrontLeg;
    // Height of this leg's own joint: a foreleg passes its shoulder, so its bones are sized to
    // reach the ground from there rather than from the hips.
    const float h = hip.y;
    // A sprawling leg reaches out sideways before it comes down, so its bones are longer.
    const float upper = biped ? 0.46f * h : (s.sprawl ? 0.55f : 0.5f) * h;
    const float lower = biped ? 0.46f * h : (s.sprawl ? 0.75f : 0.42f) * h;
    const float foot = biped ? 0.3f * h : (s.sprawl ? 0.15f : 0.13f) * h;
    const float footTilt = biped ? 25.0f : 8.0f;
    const float ballHeight = 0.035f * h;
    float out = s.sprawl ? 0.45f * h : 0.0f;
    glm::vec3 ball(hip.x + side * out, ballHeight, hip.z + (biped ? 0.06f * h : 0.02f * h));
    glm::vec3 ankle = ball + foot * glm::vec3(0.0f, std::cos(glm::radians(footTilt)), -std::sin(glm::radians(footTilt)));
    // An upright hind knee points forward and a front elbow backward; a sprawling joint points
    // outward and up.
    glm::vec3 pole = s.sprawl ? glm::vec3(side * 1.0f, 0.8f, front ? -0.2f : 0.2f) : glm::vec3(0, 0, front ? -1.0f : 1.0f);
    // The bones together are longer than the gap they span, which keeps the joint bent at rest.
    // For a biped the ankle is about 0.70h from the hip while thigh and shin add up to 0.92h.
    glm::vec3 knee = SolveKnee(hip, ankle, upper, lower, pole);

    std::string prefix = front ? "Front" : "";
    RigLimb limb;
    limb.kind = kind;
    limb.side = side;
    limb.pole = pole;
    // Thickness follows the species' hip height, not h, so a foreleg is 0.85 of the hind leg's
    // girth wherever the shoulder sits.
    limb.radius = s.legGirth * s.hipHeight * (front ? 0.85f : 1.0f);
    limb.bones[0] = w.Add(prefix + "Thigh" + SideName(side), parent, hip);
    limb.bones[1] = w.Add(prefix + "Shin" + SideName(side), limb.bones[0], knee);
    limb.bones[2] = w.Add(prefix + "Foot" + SideName(side), limb.bones[1], ankle);
    limb.bones[3] = w.Add(prefix + "Toe" + SideName(side), limb.bones[2], ball);
    limb.tip = ball + glm::vec3(0.0f, -0.5f * ballHeight, (biped ? 0.24f : 0.12f) * h);
    rig.limbs.push_back(limb);
}

// Arms folded under the chest: the upper arm down and a little back, the forearm forward, the
// hand's claws down.
void AddArm(DinoRig& rig, RigWriter& w, const DinoSpecies& s, int side) {
    const float a = s.arm * s.length;
    glm::vec3 shoulder = rig.Rest(rig.chest) + glm::vec3(side * rig.torsoHalfWidth * 0.72f, -rig.torsoHalfHeight * 0.45f,
                                                         rig.torsoHalfHeight * 0.15f);
    glm::vec3 elbow = shoulder + 0.45f * a * glm::normalize(glm::vec3(side * 0.15f, -1.0f, -0.25f));
    glm::vec3 wrist = elbow + 0.38f * a * glm::normalize(glm::vec3(0.0f, 0.05f, 1.0f));
    RigLimb limb;
    limb.kind = LimbKind::Arm;
    limb.side = side;
    limb.pole = {0, 0, -1};
    // The second term is a floor of 0.105 of the torso's half width, so a very short arm keeps
    // some thickness.
    limb.radius = std::max(0.09f * a, 0.3f * rig.torsoHalfWidth * 0.35f);
    limb.bones[0] = w.Add(std::string("Arm") + SideName(side), rig.chest, shoulder);
    limb.bones[1] = w.Add(std::string("Forearm") + SideName(side), limb.bones[0], elbow);
    // An arm has three bones, so bones[3] keeps its default; the same holds for wings and trailing
    // legs.
    limb.bones[2] = w.Add(std::string("Hand") + SideName(side), limb.bones[1], wrist);
    limb.tip = wrist + 0.22f * a * glm::normalize(glm::vec3(0.0f, -0.9f, 0.45f));
    rig.limbs.push_back(limb);
}

// A flier's wing: the arm out to the side, the long fourth finger swept back to the tip.
void AddWing(DinoRig& rig, RigWriter& w, const DinoSpecies& s, int side) {
    glm::vec3 shoulder = rig.Rest(rig.chest) + glm::vec3(side * rig.torsoHalfWidth * 0.8f, rig.torsoHalfHeight * 0.35f, 0.0f);
    // Here s.arm is the full span in scene units, whereas AddArm multiplies it by the body length.
    // The sideways shares 0.17, 0.3 and 0.53 add up to 1, so the tip lands at half the span: a
    // span of 10 puts it 5 from the midline.
    const float half = 0.5f * s.arm - std::abs(shoulder.x);
    glm::vec3 elbow = shoulder + glm::vec3(side * 0.17f * half, 0.0f, -0.05f * half);
    glm::vec3 wrist = elbow + glm::vec3(side * 0.3f * half, 0.0f, 0.07f * half);
    RigLimb limb;
    limb.kind = LimbKind::Wing;
    limb.side = side;
    limb.radius = rig.torsoHalfHeight * 0.3f;
    limb.bones[0] = w.Add(std::string("Wing") + SideName(side), rig.chest, shoulder);
    limb.bones[1] = w.Add(std::string("WingFore") + SideName(side), limb.bones[0], elbow);
    limb.bones[2] = w.Add(std::string("WingFinger") + SideName(side), limb.bones[1], wrist);
    limb.tip = wrist + glm::vec3(side * 0.53f * half, 0.0f, -0.2f * half);
    rig.limbs.push_back(limb);
}

// A flier's legs trail behind the body.
void AddTrailingLeg(DinoRig& rig, RigWriter& w, const DinoSpecies& s, int side) {
    // Total length of the leg, split 0.45, 0.4 and 0.15 between thigh, shin and foot.
    const float len = 0.16f * s.length;
    glm::vec3 hip = rig.Rest(rig.hips) + glm::vec3(side * rig.torsoHalfWidth * 0.55f, -rig.torsoHalfHeight * 0.3f, 0.0f);
    glm::vec3 knee = hip + 0.45f * len * glm::normalize(glm::vec3(side * 0.15f, -0.45f, -0.85f));
    glm::vec3 ankle = knee + 0.4f * len * glm::normalize(glm::vec3(0.0f, -0.2f, -1.0f));
    RigLimb limb;
    limb.kind = LimbKind::HindLeg;
    limb.side = side;
    limb.radius = s.legGirth * len;
    limb.bones[0] = w.Add(std::string("Thigh") + SideName(side), rig.hips, hip);
    limb.bones[1] = w.Add(std::string("Shin") + SideName(side), limb.bones[0], knee);
    limb.bones[2] = w.Add(std::string("Foot") + SideName(side), limb.bones[1], ankle);
    limb.tip = ankle + 0.15f * len * glm::normalize(glm::vec3(0.0f, -0.3f, -1.0f));
    rig.limbs.push_back(limb);
}

}  // namespace

// Places the middle joint of a two-bone chain by the law of cosines: `along` is its distance down
// the root-target line and `across` its offset toward the pole. With a = 3, b = 4 and a target 5
// away, along is 1.8 and across 2.4.
glm::vec3 SolveKnee(glm::vec3 root, glm::vec3 target, float a, float b, glm::vec3 pole) {
    glm::vec3 d = target - root;
    float len = glm::length(d);
    glm::vec3 dir = len > 1e-6f ? d / len : glm::vec3(0, -1, 0);
    // Keeps the triangle solvable and the divisor above zero. A target out of reach gives an
    // almost straight limb that stops short of it.
    float dist = std::clamp(len, std::abs(a - b) + 1e-4f, (a + b) * 0.9999f);
    float along = (a * a + dist * dist - b * b) / (2.0f * dist);
    float across = std::sqrt(std::max(a * a - along * along, 0.0f));
    // Only the part of the pole at right angles to the limb can steer the joint; if the two are
    // parallel nothing is left, and +Z is used.
    glm::vec3 side = pole - dir * glm::dot(pole, dir);
    float sl = glm::length(side);
    side = sl > 1e-6f ? side / sl : glm::vec3(0, 0, 1);
    return root + dir * along + side * across;
}

// Rest rotations are identity, so a plain difference of root-space positions is the offset in the
// parent's frame. The root returns its own position.
glm::vec3 DinoRig::LocalRest(int bone) const {
    int p = bones[bone].parent;
    return p < 0 ? bones[bone].position : bones[bone].position - bones[p].position;
}

int DinoRig::Find(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int DinoRig::Count(LimbKind kind) const {
    return static_cast<int>(std::count_if(limbs.begin(), limbs.end(), [&](const RigLimb& l) { return l.kind == kind; }));
}

DinoRig BuildDinoRig(const DinoSpecies& s) {
    DinoRig rig;
    // The rig keeps a pointer, not a copy, so the species must outlive it; StateFrame reads it for
    // each pose.
    rig.species = &s;
    RigWriter w(rig);
    const float L = s.length;
    rig.torsoHalfWidth = s.torsoWidth * L;
    rig.torsoHalfHeight = s.torsoHeight * L;
    rig.headLength = s.head * L;
    rig.headHalfHeight = 0.5f * s.headHeight * rig.headLength;
    rig.headHalfWidth = 0.5f * s.headWidth * rig.headLength;
    rig.neckBaseRadius = s.neckGirth * rig.torsoHalfHeight;
    // Holds the neck's top between 0.8 and 1.1 of the head's half height. With a half height of 1,
    // a base radius of 3 gives 1.1 and a base radius of 1 gives 0.8.
    rig.neckTopRadius = std::max(std::min(0.6f * rig.neckBaseRadius, 1.1f * rig.headHalfHeight), 0.8f * rig.headHalfHeight);
    rig.tailBaseRadius = s.tailGirth * rig.torsoHalfHeight;

    // [SECTION] body axis: hips, back, neck and head forward; tail behind
    glm::vec3 hips(0.0f, s.hipHeight, 0.0f);
    rig.hips = w.Add("Hips", -1, hips);
    glm::vec3 back = Pitched(s.torsoPitch, 1.0f);
    rig.spine = w.Add("Spine", rig.hips, hips + back * (0.5f * s.torso * L));
    rig.chest = w.Add("Chest", rig.spine, hips + back * (s.torso * L));

    // The neck leaves the shoulders over a stretch that grows with the turn it makes there, so
    // the skin on the inside of the bend does not fold.
    // A walker's neck is an S: steep over the shoulders, near level under the head.
    const float bendBase = s.plan == DinoBodyPlan::Biped ? 1.35f : 1.15f, bend = 2.0f * (bendBase - 1.0f);
    float turn = glm::radians(std::abs(bendBase * s.neckPitch - s.torsoPitch));
    // A turn of one radian starts the neck 1.3 torso half heights beyond the chest, a straight one
    // 0.5.
    glm::vec3 at = rig.Rest(rig.chest) + back * ((0.5f + 0.8f * turn) * rig.torsoHalfHeight);
    int parent = rig.chest;
    const float neckStep = s.neck * L / static_cast<float>(s.neckBones);
    for (int i = 0; i < s.neckBones; ++i) {
        rig.neck.push_back(w.Add("Neck" + std::to_string(i + 1), parent, at));
        parent = rig.neck.back();
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(s.neckBones);  // an S-curve: steep at the base
        // The factor averages 1 over the neck, so neckPitch stays the mean slope. A biped with
        // five neck bones pitched at 50 degrees steps through 64, 57, 50, 43 and 36.
        at += Pitched(s.neckPitch * (bendBase - bend * t), 1.0f) * neckStep;
    }
    rig.head = w.Add("Head", parent, at);
    glm::vec3 face = Pitched(s.headPitch, 1.0f);
    // The face direction turned a quarter circle in the YZ plane, so the snout and jaw offsets
    // tilt with the head.
    glm::vec3 faceUp = glm::vec3(0.0f, face.z, -face.y);
    rig.snoutTip = at + face * rig.headLength - faceUp * (0.15f * rig.headHalfHeight);
    glm::vec3 hinge = at + face * (0.14f * rig.headLength) - faceUp * (0.55f * rig.headHalfHeight);
    rig.jaw = w.Add("Jaw", rig.head, hinge);
    rig.jawTip = rig.snoutTip - faceUp * (0.55f * rig.headHalfHeight * s.snout) - face * (0.06f * rig.headLength);

    const int tailBones = s.plan == DinoBodyPlan::Flier ? 2 : 6;
    at = hips + Pitched(-s.tailDroop, -1.0f) * (0.7f * rig.torsoHalfHeight);
    parent = rig.hips;
    const float tailStep = s.tail * L / static_cast<float>(tailBones);
    for (int i = 0; i < tailBones; ++i) {
        rig.tail.push_back(w.Add("Tail" + std::to_string(i + 1), parent, at));
        parent = rig.tail.back();
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(tailBones);  // droops, then straightens out
        // With six bones and a droop of 20 degrees the first segment falls by about 18 degrees and
        // the last is practically level.
        at += Pitched(-s.tailDroop * (1.0f - 1.1f * t), -1.0f) * tailStep;
    }
    rig.tailTip = at;

    // [SECTION] limbs
    for (int side : {-1, 1}) {
        if (s.plan == DinoBodyPlan::Flier) {
            AddWing(rig, w, s, side);
            AddTrailingLeg(rig, w, s, side);
            continue;
        }
        float hipX = side * rig.torsoHalfWidth * (s.sprawl ? 0.75f : (s.plan == DinoBodyPlan::Biped ? 0.55f : 0.5f));
        // The hind leg goes in before the foreleg or arm, which makes limbs[0] the left hind leg
        // of a walker. The Death pose reads that limb's first bone as the hip it falls over, so
        // keep this order and the left side first.
        AddLeg(rig, w, s, LimbKind::HindLeg, side, rig.hips, glm::vec3(hipX, hips.y, 0.0f));
        if (s.plan == DinoBodyPlan::Quadruped) {
            glm::vec3 shoulder = rig.Rest(rig.chest) + glm::vec3(side * rig.torsoHalfWidth * (s.sprawl ? 0.75f : 0.5f),
                                                                 -0.3f * rig.torsoHalfHeight, 0.0f);
            AddLeg(rig, w, s, LimbKind::FrontLeg, side, rig.chest, shoulder);
        } else {
            AddArm(rig, w, s, side);
        }
    }
    return rig;
}

}  // namespace content
