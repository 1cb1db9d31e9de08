/*
 * Builds one skinned mesh for a species from its rig's rest pose. Sparse keys (centre, half width,
 * half height, drop, bone) are lofted into rings, and the rings are skinned as closed tubes for
 * the trunk, jaw and limbs. The trunk comes first because its arc lengths feed everything after
 * it: the skin pattern, the start of the beak, the limb colours and the placing of features
 * through TrunkSurface. The parts write into one SkinWriter, which is finished last with the bind
 * matrices. Arc length runs from 0 at the tail tip, so a larger value lies nearer the snout.
 */
#include "assets/dinos/dino_body.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/dinos/dino_hide.h"
#include "assets/dinos/dino_limbs.h"

namespace content {

namespace {

// [SECTION] trunk: tail tip, tail, hips, back, neck, head
DinoTrunk Trunk(const DinoRig& rig, float ringsPerLength) {
    const DinoSpecies& s = *rig.species;
    const bool biped = s.plan == DinoBodyPlan::Biped;
    const float tw = rig.torsoHalfWidth, th = rig.torsoHalfHeight, tb = rig.tailBaseRadius;
    const float hw = rig.headHalfWidth, hh = rig.headHalfHeight;
    std::vector<LoftKey> keys;
    const int nt = static_cast<int>(rig.tail.size());
    // Keys must be pushed in order from tail tip to snout, since the arc lengths read back below
    // depend on it. The rig needs at least one tail bone, or back() has no element to return.
    keys.push_back({rig.tailTip, 0.06f * tb, 0.06f * tb, 0.0f, rig.tail.back()});
    for (int i = nt - 1; i >= 0; --i) {
        float t = static_cast<float>(i) / static_cast<float>(nt);  // 0 at the base
        // Full radius at the base, thinning a little faster there than further out. With five tail
        // bones the last has t = 0.8 and keeps about 0.26 of tb, before the tip key closes to
        // 0.06.
        float r = tb * (1.0f - 0.9f * std::pow(t, 0.85f));
        if (s.armour && i == nt - 1) r *= 1.2f;
        // A walker's tail is deep near the hips (the muscles that pull the thighs back), round
        // toward the tip.
        float deep = biped ? 1.0f + 0.25f * (1.0f - t) * (1.0f - t) : 1.0f;
        // A joint's ring is bound to the bone before it, and the first one to the hips, so the
        // tail's root stays with the body when the first tail bone swings.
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
        // The square root takes most of the thinning close to the chest. With four neck bones the
        // last has t = 0.75 and is already 87% of the way to the top radius; the head key finishes
        // the taper.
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
    // Both factors act fully at the snout tip and partly at the ring before it. A duck bill's tip
    // is 0.38 * 1.6 = 0.61 of hw wide against 0.38 for a plain snout, and a hooked beak has 0.4 of
    // its drop at the earlier ring.
    const float tipWidth = duck ? 1.6f : hooked ? 0.6f : 1.0f, tipDrop = hooked ? -0.35f * hh * snout : 0.0f;
    keys.push_back({head, (hunter ? 1.02f : 0.9f) * hw, 0.95f * hh, 0.0f, rig.head});
    keys.push_back({glm::mix(head, rig.snoutTip, 0.3f), hw, hh, 0.0f, rig.head});
    keys.push_back({glm::mix(head, rig.snoutTip, 0.65f), (hunter ? 0.74f : 0.8f) * hw, hh * (0.55f + 0.45f * snout), 0.0f, rig.head});
    keys.push_back({glm::mix(head, rig.snoutTip, 0.92f), 0.58f * hw * glm::mix(tipWidth, 1.0f, 0.4f), hh * snout * (duck ? 0.75f : 1.05f),
                    0.4f * tipDrop, rig.head});
    keys.push_back({rig.snoutTip, 0.38f * hw * tipWidth, hh * snout * (duck ? 0.42f : hooked ? 0.5f : 0.7f), tipDrop, rig.head});
    DinoTrunk trunk;
    std::vector<float> along;
    // Ring spacing is the body length over 85 at full detail; at 0.4 it is the length over 34.
    // `along` gets the arc length of the keys, indexed like `keys`, which is why hipsKey, chestKey
    // and headKey were noted while pushing.
    trunk.rings = LoftRings(keys, s.length / (85.0f * ringsPerLength), -1, &along);
    FrameRings(trunk.rings, {0, 1, 0});
    trunk.hips = along[hipsKey];
    trunk.chest = along[chestKey];
    // The key straight after the chest is the first neck joint; in a rig without neck bones it
    // would be the head key.
    trunk.neck = along[chestKey + 1];
    trunk.head = along[headKey];
    trunk.end = along.back();
    return trunk;
}

std::vector<LoftRing> JawRings(const DinoRig& rig, float ringsPerLength) {
    const float hw = rig.headHalfWidth, hh = rig.headHalfHeight;
    glm::vec3 hinge = rig.Rest(rig.jaw);
    // The jaw tube starts a tenth of the head's length behind the hinge, so its closed rear end
    // does not sit at the pivot itself.
    glm::vec3 back = hinge - glm::normalize(rig.jawTip - hinge) * (0.1f * rig.headLength);
    std::vector<LoftKey> keys = {{back, 0.7f * hw, 0.36f * hh, 0.0f, rig.jaw},
                             {hinge, 0.85f * hw, 0.46f * hh, 0.0f, rig.jaw},
                             {glm::mix(hinge, rig.jawTip, 0.5f), 0.72f * hw, 0.38f * hh, 0.0f, rig.jaw},
                             {rig.jawTip, 0.45f * hw, 0.24f * hh, 0.0f, rig.jaw}};
    std::vector<LoftRing> rings = LoftRings(keys, rig.species->length / (85.0f * ringsPerLength), -1);
    FrameRings(rings, {0, 1, 0});
    return rings;
}

}  // namespace

SurfacePoint TrunkSurface(const DinoTrunk& trunk, float along, float angle) {
    const auto& rings = trunk.rings;
    // Finds the pair of rings around `along`. Past the last ring i and j are the same and t is 0;
    // before the first t clamps to 0, so out-of-range lengths give the end rings. The trunk must
    // have at least one ring.
    size_t i = 0;
    while (i + 1 < rings.size() && rings[i + 1].along < along) ++i;
    size_t j = std::min(i + 1, rings.size() - 1);
    float span = rings[j].along - rings[i].along;
    float t = span > 1e-6f ? std::clamp((along - rings[i].along) / span, 0.0f, 1.0f) : 0.0f;
    const LoftRing& a = rings[i];
    const LoftRing& b = rings[j];
    float rad = glm::radians(angle), c = std::cos(rad), sn = std::sin(rad);
    auto at = [&](const LoftRing& r) { return r.center + r.up * r.drop + r.side * (r.rx * c) + r.up * (r.ry * sn); };
    // An ellipse's normal divides by the radii instead of multiplying: with rx 1 and ry 2 at 45
    // degrees it leans 1 to 0.5 toward the side. Zero radii would break it.
    auto normal = [&](const LoftRing& r) { return glm::normalize(r.side * (c / r.rx) + r.up * (sn / r.ry)); };
    SurfacePoint p;
    p.position = glm::mix(at(a), at(b), t);
    p.normal = glm::normalize(glm::mix(normal(a), normal(b), t));
    p.weights = BoneWeights::Mix(a.weights, b.weights, t);
    // Rigid parts bind to a single bone, so the heaviest slot is picked; on a tie the lower slot
    // wins.
    int heaviest = 0;
    for (int k = 1; k < 4; ++k)
        if (p.weights.weight[k] > p.weights.weight[heaviest]) heaviest = k;
    p.bone = static_cast<int>(p.weights.index[heaviest]);
    return p;
}

glm::vec4 skin::Color(const DinoSpecies& s, float along, float topness, glm::vec3 position) {
    const DinoColors& c = s.colors;
    // The back colour reaches well down the flanks: at topness 0 the mix is already about 77%
    // back, and pure belly begins below -0.45.
    glm::vec3 col = glm::mix(c.belly, c.back, glm::smoothstep(-0.45f, 0.2f, topness));
    // The pattern fades out sooner than the back colour: about 22% strength at topness 0, none
    // under -0.15.
    float onTop = glm::smoothstep(-0.15f, 0.35f, topness);
    float x = along * c.patternScale;
    float mark = 0.0f;
    switch (c.kind) {
    case SkinPattern::Plain: break;
    // The phase grows with the distance from the midline, which slants the stripes down the flanks
    // alike on both sides. At a twentieth of the body length off centre the shift is 0.8 radians,
    // about an eighth of a stripe period.
    case SkinPattern::Stripes: mark = glm::smoothstep(0.35f, 0.65f, std::sin(x * glm::two_pi<float>() + 2.0f * std::abs(position.x) / s.length * 8.0f)); break;
    case SkinPattern::Bands: mark = glm::smoothstep(-0.1f, 0.3f, std::sin(x * glm::two_pi<float>())) * 0.8f; break;
    // Spots are a product of warped sines of the rest position, not of arc length, so they do not
    // line up in rings round the body.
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
    // The count is rounded to a whole number so that the texture meets itself where the tube
    // closes. With a tile of 0.5 and a radius of 0.6 the girth holds 7.54 tiles and becomes 8;
    // thin tubes keep at least one.
    const float tile = s.length / HideTexturesFor(s.colors.hide).tilesAlong;
    return std::max(1.0f, std::round(glm::two_pi<float>() * radius / tile));
}

DinoBodyMesh BuildDinoBody(const DinoRig& rig, const DinoBodyDetail& detail) {
    const DinoSpecies& s = *rig.species;
    SkinWriter out(s.name + "_Body");
    DinoBodyMesh body;
    body.trunk = Trunk(rig, detail.ringsPerLength);
    // The torso's girth is taken from the root mean square of its half axes: 3 and 4 give a radius
    // of about 3.54.
    const float trunkTiles = skin::TilesAround(s, std::sqrt(0.5f * (rig.torsoHalfWidth * rig.torsoHalfWidth + rig.torsoHalfHeight * rig.torsoHalfHeight)));
    const float headStart = body.trunk.head;
    // A beak is dark horn over the last fifth of the snout and of the jaw.
    const float beakFrom = s.beak == BeakKind::None ? 1e9f : glm::mix(headStart, body.trunk.end, 0.8f);
    auto beak = [&](glm::vec4 c, float at) { return glm::mix(c, skin::kBeak, glm::smoothstep(beakFrom - 0.02f * s.length, beakFrom, at)); };
    auto trunkColor = [&](const LoftRing& r, glm::vec3 p, glm::vec3 n) {
        float topness = glm::dot(n, r.up);
        // The head's topness is squeezed into -0.4 to 1, so the back colour covers the cheeks and
        // fades only under the skull.
        if (r.along > headStart) return beak(skin::Color(s, r.along, 0.3f + 0.7f * topness, p), r.along);
        return skin::Color(s, r.along, topness, p);
    };
    const std::vector<LoftRing> jaw = JawRings(rig, detail.ringsPerLength);
    // The jaw's arc length starts at 0 at its own rear ring, so its horn is placed separately from
    // the trunk's, over the last quarter.
    const float jawBeakFrom = 0.75f * jaw.back().along;
    out.Tube(body.trunk.rings, detail.trunkSides, trunkColor, true, true, trunkTiles);
    out.Tube(jaw, detail.jawSides, [&](const LoftRing& r, glm::vec3 p, glm::vec3 n) {
        // Topness is mapped to -1 to 0, which keeps the jaw toward the belly colour. Adding
        // headStart carries the pattern on from where the head begins.
        glm::vec4 c = skin::Color(s, headStart + r.along, glm::dot(n, r.up) * 0.5f - 0.5f, p);
        return s.beak == BeakKind::None ? c : glm::mix(c, skin::kBeak, glm::smoothstep(jawBeakFrom - 0.02f * s.length, jawBeakFrom, r.along));
    }, true, true, std::max(1.0f, std::round(0.6f * trunkTiles)));  // about the head's small scales

    for (const RigLimb& limb : rig.limbs) {
        std::vector<LoftRing> rings = LimbRings(rig, limb, detail.ringsPerLength);
        auto limbColor = [&](const LoftRing& r, glm::vec3 p, glm::vec3 n) {
            float outer = n.x * static_cast<float>(limb.side);
            // The outer face of a limb gets a topness of about 0.8 and the inner one about -0.4,
            // so legs are pale on the inside. Halving the arc length makes the marks twice as long
            // as on the trunk.
            glm::vec4 c = skin::Color(s, body.trunk.hips + r.along * 0.5f, 0.6f * outer + 0.4f * n.y + 0.2f, p);
            // Rises from 0 at 0.3 of the hip height to 1 at the ground. The darkening scales all
            // four channels, so gloss falls too, from 0.3 to 0.21. Wings are left out.
            float low = limb.kind == LimbKind::Wing ? 0.0f : glm::smoothstep(0.3f * s.hipHeight, 0.0f, p.y);
            return glm::mix(c, c * 0.7f, low);
        };
        out.Tube(rings, detail.limbSides, limbColor, true, true, skin::TilesAround(s, limb.radius));
        if (limb.kind == LimbKind::Wing) WingMembrane(out, rig, limb, rings);
        Feet(out, rig, limb, limbColor);
    }
    AddDinoFeatures(out, rig, body.trunk, detail.smallFeatures);

    // The bones have no rest rotation in the bind pose, so a translation by the negated rest
    // position is enough. The matrices must stay in the order of rig.bones, because the vertex
    // weights refer to bones by that index.
    std::vector<glm::mat4> bind;
    bind.reserve(rig.bones.size());
    for (const RigBone& b : rig.bones) bind.push_back(glm::translate(glm::mat4(1.0f), -b.position));
    body.mesh = out.Finish(std::move(bind));
    return body;
}

}  // namespace content
