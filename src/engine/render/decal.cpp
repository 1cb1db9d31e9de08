/*
 * Registers decals while they are enabled, so the frame builder can draw them, and spawns one on a
 * surface by turning its object's up axis to the normal before parenting it.
 */
#include "engine/render/decal.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/render/detail/registry.h"

namespace engine {
namespace {
glm::quat FromUpTo(glm::vec3 n) {
    glm::vec3 up(0, 1, 0);
    float d = glm::dot(up, n);
    if (d < -0.9999f) return glm::angleAxis(3.14159265f, glm::vec3(1, 0, 0));
    glm::vec3 c = glm::cross(up, n);
    // Scalar 1 + cos with the cross product as vector part, once normalized, is the half-angle
    // rotation; for opposite vectors it would shrink to zero, hence the half turn above.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}
}  // namespace

void Decal::OnEnable() { detail::Registry().decals.Add(this); }
void Decal::OnDisable() { detail::Registry().decals.Remove(this); }

Decal* SpawnDecal(MaterialPtr material, glm::vec3 point, glm::vec3 normal, Transform* parent, float size, std::string name) {
    GameObject* go = GameObject::Create(std::move(name));
    glm::vec3 n = glm::length(normal) > 1e-6f ? glm::normalize(normal) : glm::vec3(0, 1, 0);
    go->transform()->SetPositionAndRotation(point, FromUpTo(n));
    if (parent) go->transform()->SetParent(parent, true);
    auto* decal = go->AddComponent<Decal>();
    decal->material = std::move(material);
    decal->size = size;
    return decal;
}

}  // namespace engine
