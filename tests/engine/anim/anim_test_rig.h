// Small rigs and clips for the animation tests: a root with a Skeleton of two bones, "Hip" and
// its child "Leg", and clips that hold or ramp the leg's swing about X.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/clip.h"
#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"

namespace anim_test {

struct Rig {
    engine::GameObject* root;
    engine::Transform* leg;
};

inline Rig MakeRig(const std::string& name = "Rig") {
    auto* root = engine::GameObject::Create(name);
    auto* hip = engine::GameObject::Create("Hip", root->transform());
    auto* leg = engine::GameObject::Create("Leg", hip->transform());
    leg->transform()->SetLocalPosition({0, -1, 0});
    root->AddComponent<engine::Skeleton>()->AddDescendants();
    return {root, leg->transform()};
}

// The leg's swing about X in degrees, relative to its rest pose (identity).
inline float LegSwing(const Rig& rig) {
    glm::quat q = rig.leg->localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

inline engine::ClipPtr HoldClip(const std::string& name, float degrees, float length = 1.0f) {
    return engine::ClipBuilder(name, length, true).Hold("Leg", engine::Channel::Rotation, {degrees, 0, 0}).Build();
}

// Swings the leg from 0 to `degrees` over its length, linearly.
inline engine::ClipPtr RampClip(const std::string& name, float degrees, float length, bool loop) {
    return engine::ClipBuilder(name, length, loop)
        .Rotate("Leg", {{0, {0, 0, 0}, engine::Ease::Linear}, {1, {degrees, 0, 0}, engine::Ease::Linear}})
        .Build();
}

// Records the calls it receives by name.
class Receiver : public engine::Component {
public:
    std::vector<std::string> calls;
    std::vector<int> waypoints;
    float lastArg = 0.0f;

    void SetTime() { calls.push_back("SetTime"); }
    void Hit(float power) {
        calls.push_back("Hit");
        lastArg = power;
    }
    void OnWaypoint(int index) { waypoints.push_back(index); }

    const engine::MethodTable& methods() const override {
        static const engine::MethodTable table = engine::MethodTable::Of<Receiver>("Receiver")
                                                     .Add("SetTime", &Receiver::SetTime)
                                                     .Add("Hit", &Receiver::Hit)
                                                     .Add("OnWaypoint", &Receiver::OnWaypoint);
        return table;
    }
};

}  // namespace anim_test
