#include "scenes/levels/falling_rocks.h"

#include <algorithm>

#include "assets/world/build_when_shown.h"
#include "assets/world/scenery_meshes.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/dinos/random_rock_generator.h"
#include "assets/vocabulary.h"

namespace content {
namespace {

// The generator's spots lie at x -50..50, z -230..-100 of the holder: here the ridge's front
// slope and the valley floor below it, 20 to 150 units ahead of the posts.
constexpr glm::vec3 kHolderAt{0.0f, 0.0f, 55.0f};
constexpr float kDropHeight = 10.0f;  // above the highest ground of the spots
constexpr int kRocks = 3;
constexpr int kFirstFalls[kRocks] = {2, 12, 22};  // seconds: one rock about every 10 s
constexpr float kRockScale[kRocks] = {2.4f, 2.0f, 2.8f};  // boulders 4 to 6 across

// Shows the rock's drawing only while its body is dynamic.
class DrawnWhileFalling final : public engine::Component {
public:
    engine::Rigidbody* body = nullptr;
    engine::MeshRenderer* drawing = nullptr;

    void LateUpdate() override { drawing->SetEnabled(!body->isKinematic()); }
};

float HighestGround(const WorldGround& ground) {
    float top = -1e9f;
    for (float x = -50.0f; x < 50.0f; x += 4.0f)
        for (float z = -230.0f; z < -100.0f; z += 4.0f) top = std::max(top, ground.GroundHeight(kHolderAt.x + x, kHolderAt.z + z));
    return top;
}

// The rocks themselves, made once the look they belong to is first shown.
void AddRocks(engine::Transform* holder, float startHeight, glm::vec4 color, float snow) {
    for (int i = 0; i < kRocks; ++i) {
        engine::GameObject* rock = engine::GameObject::Create("FallingRock", holder);
        rock->layer = layers::kIgnoreRaycast;
        rock->transform()->SetLocalPosition({-14.0f + 14.0f * static_cast<float>(i), startHeight, -205.0f + 10.0f * static_cast<float>(i)});
        rock->transform()->SetLocalScale(glm::vec3(kRockScale[i]));
        auto* drawing = rock->AddComponent<engine::MeshRenderer>();
        drawing->mesh = RockMesh(static_cast<std::uint32_t>(40 + i), color, snow);
        static const engine::MaterialPtr stone = engine::Material::Create("FallingRock", engine::ShaderKind::Lit);
        drawing->material = stone;
        drawing->SetEnabled(false);
        auto* collider = rock->AddComponent<engine::SphereCollider>();
        collider->SetCenter({0, 0.6f, 0});
        collider->SetRadius(0.9f);
        auto* body = rock->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetMass(400.0f * kRockScale[i]);
        auto* shown = rock->AddComponent<DrawnWhileFalling>();
        shown->body = body;
        shown->drawing = drawing;
        auto* generator = rock->AddComponent<RandomRockGenerator>();
        generator->fallTime = kFirstFalls[i];
        generator->seed = static_cast<unsigned>(17 + i);
    }
}

}  // namespace

void AddFallingRocks(engine::Transform* set, const WorldGround& ground, glm::vec4 color, float snow) {
    engine::GameObject* holder = engine::GameObject::Create("FallingRocks", set);
    holder->transform()->SetLocalPosition(kHolderAt);
    AddBuildWhenShown(holder->transform(), [startHeight = HighestGround(ground) + kDropHeight, color, snow](engine::Transform* holder) {
        AddRocks(holder, startHeight, color, snow);
    });
}

void AddDesertFallingRocks(const Forest19Environment& env) {
    AddFallingRocks(env.mg_Desrt->transform(), env.ground, {0.72f, 0.47f, 0.31f, 1.0f}, 0.0f);
}

void AddSnowFallingRocks(const Snow19Environment& env) {
    AddFallingRocks(env.mg_Environment->transform(), env.ground, {0.48f, 0.48f, 0.52f, 1.0f}, 0.12f);
}

}  // namespace content
