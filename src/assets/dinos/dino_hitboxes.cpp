// What shots and bites meet: capsules on the bones tagged by the species, the organs and weak
// points (inactive until the game shows them), and the biting trigger at the jaws.
#include <algorithm>
#include <cmath>

#include "assets/dinos/dino_assets.h"
#include "engine/core/game_object.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/renderer.h"
#include "assets/vocabulary.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;

constexpr float kOrganHitScale = 1.5f;      // organ hit sphere over the organ's own size
constexpr float kOrganHitMinRadius = 0.12f;  // scene units, for the smallest organs

// The head's capsule, lowered a little to take in the lower jaw.
struct HeadAxis {
    glm::vec3 from, to;
    float radius;
};
HeadAxis HeadAxisOf(const DinoRig& rig) {
    glm::vec3 head = rig.Rest(rig.head), dir = glm::normalize(rig.snoutTip - head);
    glm::vec3 down(0.0f, -0.2f * rig.headHalfHeight, 0.0f);
    float r = 0.95f * std::max(rig.headHalfHeight, rig.headHalfWidth) + 0.1f * rig.headHalfHeight;
    float inset = std::min(r, 0.4f * rig.headLength);
    return {head + dir * inset + down, rig.snoutTip - dir * inset + down, r};
}

class HitPartWriter {
public:
    HitPartWriter(const DinoAssets& a, const std::vector<Transform*>& bones, DinoParts& parts)
        : a_(a), rig_(*a.rig), bones_(bones), parts_(parts) {}

    // A capsule from a to b (root space at rest) on bone k.
    engine::CapsuleCollider* Capsule(int k, glm::vec3 from, glm::vec3 to, float r, const std::string& name, const std::string& tag) {
        GameObject* go = Child(k, name, tag, 0.5f * (from + to));
        go->transform()->SetLocalRotation(RotationBetween({0, 0, 1}, to - from));
        auto* c = go->AddComponent<engine::CapsuleCollider>();
        c->SetDirection(engine::CapsuleCollider::ZAxis);
        c->SetRadius(r);
        c->SetHeight(glm::length(to - from) + 2.0f * r);
        return c;
    }

    GameObject* Child(int k, const std::string& name, const std::string& tag, glm::vec3 at) {
        GameObject* go = GameObject::Create(name, bones_[static_cast<size_t>(k)]);
        go->tag = tag;
        go->transform()->SetLocalPosition(at - rig_.Rest(k));
        return go;
    }

    GameObject* Shown(int k, const std::string& name, const std::string& tag, glm::vec3 at, const engine::MeshPtr& mesh,
                      const engine::MaterialPtr& material) {
        GameObject* go = Child(k, name, tag, at);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
        r->castShadows = false;
        return go;
    }

    void Body() {
        const DinoSpecies& s = *rig_.species;
        const bool flier = s.plan == DinoBodyPlan::Flier;
        const std::string tag = flier ? "PTera" : s.tagPrefix + "_Body";
        const float tw = rig_.torsoHalfWidth, th = rig_.torsoHalfHeight;
        auto body = [&](engine::Collider* c) { parts_.bodyColliders.push_back(c); };

        glm::vec3 back = glm::normalize(rig_.Rest(rig_.chest) - rig_.Rest(rig_.hips));
        glm::vec3 sag(0.0f, -0.12f * th, 0.0f);
        float r = 0.5f * (tw + th) * 0.95f;
        // The capsule's round front ends short of the head, however short the neck.
        const float neckReach = glm::dot(rig_.Rest(rig_.neck.back()) - rig_.Rest(rig_.chest), back);
        const float ahead = std::min(0.3f * th, neckReach - r);
        body(Capsule(rig_.spine, rig_.Rest(rig_.hips) - back * (0.4f * th) + sag, rig_.Rest(rig_.chest) + back * ahead + sag,
                     r, "BodyCollider", tag));
        std::vector<int> neck = rig_.neck;
        for (size_t i = 0; i < neck.size(); ++i) {
            glm::vec3 to = i + 1 < neck.size() ? rig_.Rest(neck[i + 1]) : rig_.Rest(rig_.head);
            // The neck's girth halfway along the bone, where the skin tapers toward the head.
            float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(neck.size());
            float nr = glm::mix(rig_.neckBaseRadius, rig_.neckTopRadius, std::sqrt(t)) * 0.9f;
            if (i + 1 == neck.size()) to -= glm::normalize(to - rig_.Rest(neck[i])) * nr;  // leave the head to its own collider
            body(Capsule(neck[i], rig_.Rest(neck[i]), to, nr, "NeckCollider" + std::to_string(i + 1), tag));
        }
        const size_t tailParts = std::max<size_t>(1, rig_.tail.size() / 2);
        for (size_t i = 0; i < tailParts; ++i) {
            glm::vec3 to = i + 1 < rig_.tail.size() ? rig_.Rest(rig_.tail[i + 1]) : rig_.tailTip;
            float t = static_cast<float>(i) / static_cast<float>(rig_.tail.size());
            float tr = rig_.tailBaseRadius * (1.0f - 0.9f * std::pow(t, 0.85f)) * 0.9f;
            body(Capsule(rig_.tail[i], rig_.Rest(rig_.tail[i]), to, tr, "TailCollider" + std::to_string(i + 1), tag));
        }
        for (const RigLimb& l : rig_.limbs) {
            std::string side = l.side < 0 ? "_L" : "_R";
            if (l.kind == LimbKind::Wing) {
                for (int k = 0; k < 3; ++k) {
                    glm::vec3 to = k < 2 ? rig_.Rest(l.bones[k + 1]) : l.tip;
                    float wr = std::max(1.6f * l.radius, 0.04f * s.length);
                    body(Capsule(l.bones[k], rig_.Rest(l.bones[k]), to, wr, "WingCollider" + std::to_string(k + 1) + side, tag));
                }
            } else if (l.kind == LimbKind::HindLeg || l.kind == LimbKind::FrontLeg) {
                body(Capsule(l.bones[0], rig_.Rest(l.bones[0]), rig_.Rest(l.bones[1]), 0.8f * l.radius,
                             (l.kind == LimbKind::FrontLeg ? "FrontLegCollider" : "LegCollider") + side, tag));
            }
        }
        HeadAxis h = HeadAxisOf(rig_);
        parts_.headCollider = Capsule(rig_.head, h.from, h.to, h.radius, "HeadCollider", s.tagPrefix + "_Head");
    }

    void Organs() {
        const DinoSpecies& s = *rig_.species;
        const float th = rig_.torsoHalfHeight;
        glm::vec3 head = rig_.Rest(rig_.head), face = glm::normalize(rig_.snoutTip - head);
        glm::vec3 chest = rig_.Rest(rig_.chest), back = glm::normalize(chest - rig_.Rest(rig_.hips));
        const float torso = s.torso * s.length;

        auto organ = [&](int bone, const std::string& suffix, glm::vec3 at, const engine::MeshPtr& mesh, float radius) {
            std::string name = s.tagPrefix + suffix;
            GameObject* go = Shown(bone, name, name, at, mesh, a_.organMaterial);
            // The hit sphere is kinder than the organ it shows: a player hundreds of units away
            // must be able to hit it through a swaying scope.
            go->AddComponent<engine::SphereCollider>()->SetRadius(std::max(kOrganHitScale * radius, kOrganHitMinRadius));
            return go;
        };
        float brainR = std::max(0.38f * std::min(rig_.headHalfHeight, rig_.headHalfWidth), 0.04f);
        parts_.brain = organ(rig_.head, "_Brain", head + face * (0.22f * rig_.headLength) + glm::vec3(0, 0.2f * rig_.headHalfHeight, 0),
                             a_.brain, 1.1f * brainR);
        parts_.heart = organ(rig_.chest, "_Heart", chest + glm::vec3(0, -0.35f * th, 0) - back * (0.06f * torso), a_.heart, 0.3f * th);
        parts_.lungs = organ(rig_.chest, "_Lungs", chest + glm::vec3(0, 0.12f * th, 0) - back * (0.24f * torso), a_.lungs,
                             0.38f * th + 0.3f * rig_.torsoHalfWidth);
    }

    void WeakPoints() {
        const DinoTrunk& t = a_.trunk;
        struct Spot {
            const char* name;
            float along, angle;
        };
        const Spot spots[] = {{"WK_Neck", t.neck + 0.45f * (t.head - t.neck), 25.0f},
                              {"WK_Shoulder", t.chest, 12.0f},
                              {"WK_Belly", 0.5f * (t.hips + t.chest), 330.0f},
                              {"WK_Hip", t.hips, 160.0f},
                              {"WK_Tail", 0.72f * t.hips, 90.0f}};
        const float r = std::max(0.16f * rig_.torsoHalfHeight, 0.05f);
        for (const Spot& spot : spots) {
            SurfacePoint p = TrunkSurface(t, spot.along, spot.angle);
            GameObject* go = Shown(p.bone, spot.name, kWeakPointTag, p.position + p.normal * (0.25f * r), a_.weakPoint, a_.weakPointMaterial);
            go->transform()->SetLocalRotation(RotationBetween({0, 1, 0}, p.normal));
            go->AddComponent<engine::SphereCollider>()->SetRadius(1.2f * r);
            parts_.weakPoints.push_back(go);
        }
    }

    void BiteTrigger() {
        BiteSphere bite = BiteSphereOf(rig_);
        GameObject* go = Child(rig_.head, "BiteTrigger", kDinoBiteTag, bite.center);
        go->layer = layers::kDinoBite;
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetIsTrigger(true);
        c->SetRadius(bite.radius);
        parts_.biteTrigger = c;
    }

    void Deactivate() {
        for (GameObject* go : {parts_.brain, parts_.heart, parts_.lungs}) go->SetActive(false);
        for (GameObject* go : parts_.weakPoints) go->SetActive(false);
    }

private:
    const DinoAssets& a_;
    const DinoRig& rig_;
    const std::vector<Transform*>& bones_;
    DinoParts& parts_;
};

}  // namespace

// Inside the head's capsule, toward the snout, so that shots at the head meet the head collider
// first; the attack's lunge carries it into the player.
BiteSphere BiteSphereOf(const DinoRig& rig) {
    HeadAxis h = HeadAxisOf(rig);
    glm::vec3 dir = glm::normalize(h.to - h.from);
    float along = std::min(0.72f * rig.headLength - std::min(h.radius, 0.4f * rig.headLength), glm::length(h.to - h.from));
    return {h.from + dir * along, 0.85f * h.radius};
}

float AttackReach(const DinoAssets& a) {
    if (a.species->attackReach > 0.0f) return a.species->attackReach;
    const DinoRig& rig = *a.rig;
    const BiteSphere bite = BiteSphereOf(rig);
    const DinoMotion& attack = *a.anim.motions[static_cast<int>(DinoAnimState::Attack)];
    // The distance from the player's eye the dinosaur must stand at for the jaws at one moment of
    // the attack: short of the eye, and high enough in the view (a small one stands farther off).
    const float lowest = std::tan(glm::radians(kJawsMostBelowView));
    auto standing = [&](float u) {
        const glm::vec3 jaws = PosePoint(rig, attack.At(u), rig.head, bite.center);
        return jaws.z + std::max(bite.radius + kStrikeClearance, (player_rig::kEyeHeight - jaws.y) / lowest);
    };
    float farthest = standing(0.0f);
    for (int i = 1; i <= 50; ++i) farthest = std::max(farthest, standing(static_cast<float>(i) / 50.0f));
    const float braking = a.species->runSpeed * a.species->runSpeed / (2.0f * AgentAcceleration(*a.species));
    return farthest + braking;
}

float AgentAcceleration(const DinoSpecies& s) { return std::max(6.0f, 3.0f * s.runSpeed); }

void AddDinoHitParts(const DinoAssets& assets, const std::vector<Transform*>& bones, DinoParts& parts) {
    HitPartWriter w(assets, bones, parts);
    w.Body();
    w.Organs();
    w.WeakPoints();
    w.BiteTrigger();
    w.Deactivate();
}

}  // namespace content
