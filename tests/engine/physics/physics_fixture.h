// A fresh engine with a physics world per test, and helpers to put shapes into it.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"

namespace engine::testing {

class PhysicsTest : public ::testing::Test {
protected:
    // A box collider of `size` centred at `position`, on `layer`.
    static BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // Runs fixed steps' worth of frames: one 0.02 s frame per fixed step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(Time::fixedDeltaTime);
    }

    Engine engine;
    PhysicsWorld physics;
};

}  // namespace engine::testing
