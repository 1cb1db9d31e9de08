/*
 * Fills the level with props: kinds bundle the meshes, sizes and limits of a prop, and candidate
 * positions become batched meshes plus, for some kinds, colliders. Scatter and AddArenaCover
 * choose positions and both go through Place, which may refuse one. An accepted prop goes into the
 * caller's StaticBatch, and AddBlocker then builds its colliders as separate objects under
 * colliders_, recording the solid ones in obstacles_. One SceneRandom runs through these calls, so
 * adding, removing or reordering draws changes the props placed afterwards.
 */
#include "assets/world/prop_scatter.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "assets/vocabulary.h"
#include "assets/world/scenery_meshes.h"
#include "assets/world/valley_layout.h"
#include "engine/core/transform.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/mesh_simplify.h"

namespace content {

PropKind MakePropKind(engine::MeshPtr mesh, const engine::MaterialPtr& material, glm::vec2 scale, float footprint) {
    PropKind p;
    p.mesh = std::move(mesh);
    p.material = material;
    p.scale = scale;
    p.footprint = footprint;
    return p;
}

engine::MaterialPtr GroundMaterial(const std::string& name, SceneRandom& random) {
    auto material = engine::Material::Create(name, engine::ShaderKind::Lit);
    material->mainTexture = GroundDetailTexture(random);
    return material;
}

PropKind PineKind(engine::MeshPtr mesh, engine::MeshPtr far, engine::MeshPtr distant, const engine::MaterialPtr& material, glm::vec2 scale) {
    PropKind pine = MakePropKind(std::move(mesh), material, scale, 2.0f);
    pine.farMesh = std::move(far);
    pine.distantMesh = std::move(distant);
    pine.blocker = PropKind::Blocker::Trunk;
    pine.blockerRadius = 0.25f;
    pine.crown = kPineCrown;
    // The normal's y is the cosine of the slope, so 0.8 keeps pines off ground steeper than about
    // 37 degrees.
    pine.minNormalY = 0.8f;
    return pine;
}

std::array<PropKind, 3> RockKinds(const engine::MaterialPtr& material, std::uint32_t seed, glm::vec4 color, glm::vec2 scale, float snow) {
    std::array<PropKind, 3> rocks;
    for (int i = 0; i < 3; ++i) {
        PropKind& rock = rocks[static_cast<size_t>(i)];
        rock.mesh = RockMesh(seed + static_cast<std::uint32_t>(i), color, snow);
        rock.material = material;
        rock.scale = scale;
        rock.footprint = 1.2f;
        rock.sink = 0.3f;
        rock.maxTilt = 15.0f;
        rock.distantMesh = engine::HullStandIn(*rock.mesh);
    }
    // The third rock is the big one that blocks: its own scale range replaces the caller's, giving
    // a collider radius from 0.95 * 2.0 = 1.9 to 0.95 * 3.4 = 3.23 units.
    rocks[2].blocker = PropKind::Blocker::Boulder;
    rocks[2].blockerRadius = 0.95f;
    rocks[2].scale = {2.0f, 3.4f};
    return rocks;
}

// Refuses by returning false before anything is added or drawn from `random`; a placed prop takes
// one draw, for its tint.
bool PropScatter::Place(StaticBatch& batch, const PropKind& kind, glm::vec2 p, float yaw, float scale, SceneRandom& random) {
    // Scenery keeps a walker's clearance around level positions; small detail (grass, flowers)
    // only keeps out of the player's feet and view.
    if (!ClearOfLevelPositions(p, kind.footprint * scale, kind.layer == 0 ? 5.0f : 1.5f)) return false;
    if (!terrain_.Contains(p.x, p.y)) return false;
    const glm::vec3 normal = terrain_.NormalAt(p.x, p.y);
    if (normal.y < kind.minNormalY) return false;
    // The lowest ground under the footprint, so nothing hangs over a slope.
    const float r = kind.footprint * scale * 0.7f;
    float ground = terrain_.HeightAt(p.x, p.y);
    for (glm::vec2 d : {glm::vec2(r, 0), glm::vec2(-r, 0), glm::vec2(0, r), glm::vec2(0, -r)})
        ground = std::min(ground, terrain_.HeightAt(p.x + d.x, p.y + d.y));
    // The sink grows with the prop, so large and small copies are buried in the same proportion.
    // AddBlocker gets this lowered point, not the ground height.
    const glm::vec3 at(p.x, ground - kind.sink * scale, p.y);
    glm::quat rotation = engine::EulerToQuat({0, yaw, 0});
    if (kind.maxTilt > 0.0f) {
        const glm::vec3 up(0, 1, 0);
        // Leans with the slope up to maxTilt: with a limit of 15, ground whose normal.y is 0.9
        // slopes about 26 degrees and the prop leans 15.
        const float angle = std::min(std::acos(std::clamp(normal.y, -1.0f, 1.0f)), glm::radians(kind.maxTilt));
        const glm::vec3 axis = glm::cross(up, normal);
        // On level ground the axis has almost no length and cannot be normalized, so the lean is
        // skipped. The lean multiplies from the left to act after the yaw; the other way round,
        // the yaw would swing it away from the slope's direction.
        if (glm::length(axis) > 1e-4f) rotation = glm::angleAxis(angle, glm::normalize(axis)) * rotation;
    }
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), glm::vec3(scale));
    // Brightness varies by up to `tint` either way, and blue moves a little further: t = 1.1 gives
    // blue 1.133, t = 0.9 gives 0.873.
    const float t = 1.0f + kind.tint * (random.Next() * 2.0f - 1.0f);
    batch.Add(*kind.mesh, pose, kind.material, kind.layer, glm::vec4(t, t, t * (1.0f + 0.3f * (t - 1.0f)), 1.0f), kind.farMesh.get(),
              kind.distantMesh.get());
    if (kind.blocker != PropKind::Blocker::None) AddBlocker(kind, at, yaw, scale);
    return true;
}

// Tries one jittered point per square of `spacing` and returns how many were placed. `spacing`
// must be above zero or the loops never advance. Squares start before `max` but may reach past it:
// from 0 to 10 at spacing 4 they start at 0, 4 and 8, so points can lie up to 12.
int PropScatter::Scatter(StaticBatch& batch, const PropKind& kind, glm::vec2 min, glm::vec2 max, float spacing,
                         const std::function<float(float, float)>& density, SceneRandom& random) {
    int placed = 0;
    for (float z = min.y; z < max.y; z += spacing)
        for (float x = min.x; x < max.x; x += spacing) {
            const glm::vec2 p(x + random.Next() * spacing, z + random.Next() * spacing);
            // Yaw and scale are drawn before the density test, so a point the density rejects uses
            // as many draws as one it accepts.
            const float yaw = random.Range(0.0f, 360.0f), scale = random.Range(kind.scale.x, kind.scale.y);
            if (random.Next() >= density(p.x, p.y)) continue;
            if (Place(batch, kind, p, yaw, scale, random)) ++placed;
        }
    return placed;
}

// `kinds` must not be empty, as the pick below divides by its size.
void PropScatter::AddArenaCover(StaticBatch& batch, const std::vector<const PropKind*>& kinds, SceneRandom& random) {
    std::vector<glm::vec2> done;
    for (glm::vec2 p : LevelPlayerPoints()) {
        if (ArenaMask(p.x, p.y) < 0.5f) continue;
        bool near = false;
        // Compares with kept points only: of three points in a row 8 units apart, the first and
        // third get cover and the middle one is skipped.
        for (glm::vec2 q : done) near = near || glm::distance(p, q) < 10.0f;
        if (near) continue;
        done.push_back(p);
        for (int i = 0; i < 4; ++i) {
            // The angle is measured from +Z, so cover fans out on that side of the point, 7 to 13
            // units away.
            const float a = glm::radians(random.Range(-75.0f, 75.0f)), d = random.Range(7.0f, 13.0f);
            const PropKind& kind = *kinds[static_cast<size_t>(random.Next() * static_cast<float>(kinds.size())) % kinds.size()];
            // The result is ignored: a refused piece is not retried, so a point may end up with
            // fewer than four.
            Place(batch, kind, p + glm::vec2(std::sin(a), std::cos(a)) * d, random.Range(0.0f, 360.0f), random.Range(kind.scale.x, kind.scale.y),
                  random);
        }
    }
}

namespace {
constexpr float kArchWidth = 22.0f;  // the arch mesh's span, at scale 1

// A child of a blocker for the solid parts above walkers' heads (crowns, arch spans): shots and
// walkers pass them, the bullet camera does not (see layers::kIgnoreRaycast).
engine::GameObject* ViewBlocker(engine::GameObject* blocker) {
    // The layer belongs to the object, so these parts need one of their own; as a child it follows
    // the blocker's position and yaw.
    engine::GameObject* go = engine::GameObject::Create("ViewBlocker", blocker->transform());
    go->layer = layers::kIgnoreRaycast;
    return go;
}
}  // namespace

// Sizes and offsets are multiplied by `scale` here because the object itself is not scaled. It
// takes the yaw but not the lean Place gives the mesh.
void PropScatter::AddBlocker(const PropKind& kind, glm::vec3 at, float yaw, float scale) {
    engine::GameObject* go = engine::GameObject::Create("Blocker", colliders_);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0, yaw, 0});
    const float radius = kind.blockerRadius * scale, height = kind.blockerHeight * scale;
    engine::Collider* collider = nullptr;
    switch (kind.blocker) {
    case PropKind::Blocker::Trunk: {
        auto* c = go->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetCenter({0, 0.5f * height, 0});
        collider = c;
        // crown.x is the height of the crown's centre and crown.y its radius; a radius of zero
        // means no crown.
        if (kind.crown.y > 0.0f) {
            auto* crown = ViewBlocker(go)->AddComponent<engine::SphereCollider>();
            crown->SetRadius(kind.crown.y * scale);
            crown->SetCenter({0, kind.crown.x * scale, 0});
        }
        break;
    }
    case PropKind::Blocker::Boulder: {
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        // Adding the sink back measures from the ground: at scale 2 with sink 0.3 the object lies
        // 0.6 below it, and a centre 1.3 up ends 0.7 above.
        c->SetCenter({0, 0.35f * scale + kind.sink * scale, 0});
        collider = c;
        break;
    }
    case PropKind::Blocker::Log: {
        auto* c = go->AddComponent<engine::CapsuleCollider>();
        c->SetDirection(engine::CapsuleCollider::XAxis);
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetCenter({0, radius + kind.sink * scale, 0});
        collider = c;
        break;
    }
    case PropKind::Blocker::Arch: {
        // Two legs: the arch's span is open to walk under.
        for (float side : {-1.0f, 1.0f}) {
            auto* c = go->AddComponent<engine::CapsuleCollider>();
            c->SetRadius(radius);
            c->SetHeight(height);
            c->SetCenter({side * 9.0f * scale, 0.5f * height, 0});
            obstacles_.push_back(c);
        }
        auto* span = ViewBlocker(go)->AddComponent<engine::CapsuleCollider>();
        span->SetDirection(engine::CapsuleCollider::XAxis);
        span->SetRadius(radius);
        span->SetHeight(kArchWidth * scale);
        // One radius above the legs' height, so the underside of the span is level with `height`.
        span->SetCenter({0, height + radius, 0});
        // The legs are already in obstacles_, and the span stays out of it as it only blocks the
        // view.
        return;
    }
    case PropKind::Blocker::None: break;
    }
    if (collider) obstacles_.push_back(collider);
}

}  // namespace content
