/*
 * Lights join the shared registry while enabled and leave it when disabled; the sun is its front
 * entry.
 */
#include "engine/render/light.h"

#include "engine/render/detail/registry.h"

namespace engine {

void Light::OnEnable() { detail::Registry().lights.Add(this); }
void Light::OnDisable() { detail::Registry().lights.Remove(this); }

Light* Light::sun() {
    auto& lights = detail::Registry().lights.items;
    return lights.empty() ? nullptr : lights.front();
}

}  // namespace engine
