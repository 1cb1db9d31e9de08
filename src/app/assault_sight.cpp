#include "app/assault_sight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/camera.h"
#include "game/assault/camera_controlles_assaults.h"
#include "game/assault/ray_cast_fire_assault.h"
#include "game/dinos/dino_behaviour_handler.h"
#include "game/level/level_info.h"
#include "game/sniper/raycastfire.h"

namespace assault_sight {

namespace {
constexpr int kSpreadSamples = 2;         // rays each side of the centre, across the shot's spread
constexpr float kHeadRange = 12.0f;      // scene units: nearer, the head is the mark
constexpr float kPointBlank = 4.0f;       // and nearer still, the body again
constexpr float kSmallFirst = 3.0f;       // seconds of head start given to one that cannot be shot at its bite
constexpr float kBiteStandOff = 0.5f;     // scene units a biter stands beyond its reach
constexpr float kOthersFirst = 2.0f;      // seconds of head start given to a dinosaur after a protected object

bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
}  // namespace

bool Alive(const DinoBehaviourHandler* d) { return d && d->mf_HealthVal > 0.0f; }

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

glm::vec3 PlayerPosition() {
    engine::Camera* main = engine::Camera::main();
    return main ? main->transform()->position() : glm::vec3(0.0f);
}


Part KindOf(const engine::GameObject* go) {
    if (Has(go->tag, "_Head")) return Part::Head;
    if (Has(go->tag, "_Body") || Has(go->tag, "PTera")) return Part::Body;
    return Part::None;
}

// A shot that stops here hurts: at the head or body of a living dinosaur (not its bite trigger,
// not scenery).
bool Hurts(const engine::RaycastHit& hit) {
    const engine::Collider* c = hit.collider.get();
    return c && KindOf(c->gameObject()) != Part::None && Alive(DinoOf(c->gameObject()));
}

// A shot from `eye` toward `point` meets a living dinosaur (the one aimed at, or one in front).
bool InSight(glm::vec3 eye, glm::vec3 point) {
    engine::RaycastHit hit;
    const glm::vec3 to = point - eye;
    return engine::Physics::Raycast(eye, to, hit, glm::length(to) + 1.0f) && Hurts(hit);
}

// The middle of a collider's shape, in world space.
glm::vec3 MiddleOf(const engine::Collider* c) {
    glm::vec3 local{0.0f};
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(c)) local = box->center();
    else if (auto* ball = dynamic_cast<const engine::SphereCollider*>(c)) local = ball->center();
    else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(c)) local = capsule->center();
    return c->transform()->TransformPoint(local);
}

// A dinosaur so small and so close when it bites that the view, held above the lowest angle the
// camera turns to, passes over its body (a compsognathus at the player's feet): it must be
// stopped before it gets there.
bool UnderTheViewAtItsBite(const DinoBehaviourHandler* d) {
    const CameraControllesAssaults* look = CameraControllesAssaults::myScript;
    if (!look) return false;
    const float F = CameraControllesAssaults::_targetFieldOfView;
    const float lowest = glm::radians(-(look->_minYAngle + F / 40.0f));
    for (engine::Collider* c : d->gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (c->isTrigger() || KindOf(c->gameObject()) != Part::Body) continue;
        const float sightAtBite = PlayerPosition().y - (d->mf_DistoAttack + kBiteStandOff) * std::tan(lowest);
        return sightAtBite > MiddleOf(c).y;
    }
    return false;
}

float Urgency(const DinoBehaviourHandler* d) {
    if (d->m_DinoState == e_DinoState::Attack) return 0.0f;
    const float speed = std::max(d->mf_RunSpeed, 1.0f);
    const glm::vec3 at = d->transform()->position();
    float seconds = glm::distance(Flat(at), Flat(PlayerPosition())) / speed;
    if (d->m_DinoBihaviour == e_DinoBihaviour::AttackOthers && d->AttackOthersObj) {
        seconds = std::max(0.0f, glm::distance(Flat(at), Flat(d->AttackOthersObj->transform()->position())) / speed - kOthersFirst);
    }
    if (UnderTheViewAtItsBite(d)) seconds -= kSmallFirst;
    if (d->Is_FlyingDino) seconds += 100.0f;
    if (!d->mb_CanMove) seconds += 50.0f;
    return seconds;
}

std::vector<DinoBehaviourHandler*> LivingDinos() {
    std::vector<DinoBehaviourHandler*> alive;
    if (LevelInfo* level = LevelInfo::_instance) {
        for (DinoBehaviourHandler* d : level->ActiveDinos()) {
            if (Alive(d) && d->gameObject()->activeInHierarchy()) alive.push_back(d);
        }
    }
    return alive;
}


// The share of the shot's spread around the crosshair that meets a living dinosaur (the spread
// is uniform over a square: sampled on a grid).
bool OnADinosaur() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return false;
    engine::RaycastHit hit;
    engine::Transform* eye = main->transform();
    return engine::Physics::Raycast(eye->position(), eye->forward(), hit, RayCastFire_Assault::kShotRange) && Hurts(hit);
}

float OddsOfAHit() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return 0.0f;
    engine::Transform* eye = main->transform();
    const float spread = RayCastFire_Assault::myScript ? RayCastFire_Assault::myScript->inaccuracy : 0.0f;
    int on = 0, all = 0;
    for (int i = -kSpreadSamples; i <= kSpreadSamples; ++i) {
        for (int j = -kSpreadSamples; j <= kSpreadSamples; ++j, ++all) {
            const glm::vec2 offset = glm::vec2(static_cast<float>(i), static_cast<float>(j)) * (spread / static_cast<float>(kSpreadSamples));
            const glm::vec3 direction = eye->forward() + offset.x * eye->up() + offset.y * eye->right();
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(eye->position(), direction, hit, RayCastFire_Assault::kShotRange) && Hurts(hit)) ++on;
        }
    }
    return static_cast<float>(on) / static_cast<float>(all);
}

// Where to aim on a dinosaur: the first part the eye sees and the view can turn to, the head
// before the body; else the body's middle, out of sight.
Sight SightOf(DinoBehaviourHandler* dino, glm::vec3 eye) {
    const CameraControllesAssaults* look = CameraControllesAssaults::myScript;
    const float F = CameraControllesAssaults::_targetFieldOfView;
    const float lowest = look ? look->_minYAngle + F / 40.0f + 1.0f : -90.0f, highest = look ? look->_maxYAngle + F / 20.0f - 1.0f : 90.0f;
    auto reachable = [&](glm::vec3 point) {
        const glm::vec3 to = point - eye;
        const float pitch = glm::degrees(std::atan2(to.y, glm::length(Flat(to))));
        return pitch > lowest && pitch < highest;
    };
    std::vector<engine::Collider*> parts;
    for (engine::Collider* c : dino->gameObject()->GetComponentsInChildren<engine::Collider>()) {
        if (c->isActiveAndEnabled() && !c->isTrigger() && KindOf(c->gameObject()) != Part::None) parts.push_back(c);
    }
    // Near, the head (one shot kills); farther, at point-blank, and while it bites, when the head
    // swings across the view, the body, which most of the spread meets.
    const float distance = glm::distance(Flat(dino->transform()->position()), Flat(eye));
    const bool near = distance >= kPointBlank && distance < kHeadRange && dino->m_DinoState != e_DinoState::Attack;
    std::stable_sort(parts.begin(), parts.end(), [near](auto* a, auto* b) {
        return near ? KindOf(a->gameObject()) < KindOf(b->gameObject()) : KindOf(a->gameObject()) > KindOf(b->gameObject());
    });
    for (engine::Collider* c : parts) {
        const glm::vec3 point = MiddleOf(c);
        if (reachable(point) && InSight(eye, point)) return {point, true};
    }
    if (!parts.empty()) return {MiddleOf(parts.back()), false};
    return {dino->transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f), false};
}
}  // namespace assault_sight
