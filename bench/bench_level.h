// A level-sized outdoor scene for the physics and navigation benchmarks: 500 x 500 units of
// rolling terrain (one sample per unit), 300 boxy obstacles (rocks, trunks) standing on it, and
// a herd of dinosaurs made of tagged capsules, spheres and boxes.
#pragma once

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/mesh_colliders.h"
#include "engine/physics/primitive_colliders.h"

namespace bench {

// Builds a repeatable scene from one seed. Level makes the ground, then passes a single random
// generator through Obstacles and goes on drawing the herd's places from it, so changing the
// obstacle count also moves the dinosaurs. TerrainHeight is the one source of ground height: the
// collider is filled from it and everything placed asks it directly, so placement needs no
// raycast.
constexpr int kTerrainSamples = 501;  // 500 x 500 units
constexpr float kTerrainSize = 500.0f;

// Stays within -9 to 9, the sum of the two amplitudes.
inline float TerrainHeight(float x, float z) {
    return 6.0f * std::sin(x / 37.0f) * std::cos(z / 53.0f) + 3.0f * std::sin(x / 11.0f + z / 17.0f);
}

inline engine::GameObject* Terrain() {
    auto field = std::make_shared<engine::HeightField>();
    field->samplesX = field->samplesZ = kTerrainSamples;
    field->heights.resize(static_cast<size_t>(kTerrainSamples) * kTerrainSamples);
    for (int z = 0; z < kTerrainSamples; ++z) {
        // Rows run along z with x varying fastest: sample (x 2, z 1) is at 1 * 501 + 2 = 503.
        for (int x = 0; x < kTerrainSamples; ++x) field->heights[static_cast<size_t>(z) * kTerrainSamples + x] = TerrainHeight(x, z);
    }
    engine::GameObject* go = engine::GameObject::Create("Terrain");
    go->AddComponent<engine::TerrainCollider>()->SetHeightField(std::move(field));
    return go;
}

inline void Obstacles(int count, std::mt19937& random) {
    // The 10-unit margin keeps whole rocks on the terrain: the widest, 6 by 6, reaches about 4.2
    // from its centre when turned.
    std::uniform_real_distribution<float> across(10.0f, kTerrainSize - 10.0f), width(1.0f, 6.0f), height(2.0f, 8.0f), turn(0.0f, 90.0f);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Rock_" + std::to_string(i));
        const float x = across(random), z = across(random), h = height(random);
        // Sinks the base half a unit so that slopes show less of a gap. With ground at 2 and h = 4
        // the centre is at 3.5 and the box spans 1.5 to 5.5.
        go->transform()->SetPosition({x, TerrainHeight(x, z) + 0.5f * h - 0.5f, z});
        go->transform()->SetEulerAngles({0.0f, turn(random), 0.0f});
        // Braces evaluate left to right, so the x width is drawn before the z width. Plain call
        // arguments would leave that order to the compiler.
        go->AddComponent<engine::BoxCollider>()->SetSize({width(random), h, width(random)});
    }
}

// A dinosaur: a root with a body capsule, a head sphere, a biting box on layer 10 and four legs.
inline void Dinosaur(glm::vec3 at) {
    engine::GameObject* root = engine::GameObject::Create("Rex");
    root->transform()->SetPosition(at);
    auto part = [&](const char* name, const char* tag, int layer, glm::vec3 local) {
        engine::GameObject* go = engine::GameObject::Create(name, root->transform());
        go->tag = tag;
        go->layer = layer;
        go->transform()->SetLocalPosition(local);
        return go;
    };
    auto* body = part("Body", "Rex_Body", 0, {0, 2, 0})->AddComponent<engine::CapsuleCollider>();
    body->SetDirection(engine::CapsuleCollider::ZAxis);
    body->SetRadius(1.0f);
    body->SetHeight(5.0f);
    part("Head", "Rex_Head", 0, {0, 3, 3})->AddComponent<engine::SphereCollider>()->SetRadius(0.6f);
    part("Bite", "Untagged", 10, {0, 3, 3.5f})->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1.5f});
    for (int leg = 0; leg < 4; ++leg) {
        // Odd legs go to +x and the first two to the front, the head's side: leg 0 is at (-0.6,
        // 0.8, 1), leg 3 at (0.6, 0.8, -1).
        auto* c = part("Leg", "Rex_Body", 0, {leg % 2 ? 0.6f : -0.6f, 0.8f, leg < 2 ? 1.0f : -1.0f})->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(0.25f);
        c->SetHeight(1.6f);
    }
}

// A count of zero leaves that kind out; the terrain is always made.
inline void Level(int obstacles, int dinosaurs, unsigned seed = 19) {
    std::mt19937 random(seed);
    Terrain();
    Obstacles(obstacles, random);
    std::uniform_real_distribution<float> across(20.0f, kTerrainSize - 20.0f);
    for (int i = 0; i < dinosaurs; ++i) {
        const float x = across(random), z = across(random);
        Dinosaur({x, TerrainHeight(x, z), z});
    }
}

}  // namespace bench
