/*
 * Constructs materials; Create forwards the same arguments and returns the material already owned
 * by a shared_ptr.
 */
#include "engine/render/material.h"

namespace engine {

Material::Material(std::string n, ShaderKind s, glm::vec4 c) : name(std::move(n)), shader(s), color(c) {}

std::shared_ptr<Material> Material::Create(std::string n, ShaderKind s, glm::vec4 c) {
    return std::make_shared<Material>(std::move(n), s, c);
}

}  // namespace engine
