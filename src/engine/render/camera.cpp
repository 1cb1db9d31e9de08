/*
 * Tracks the enabled cameras and converts points between world, viewport (0 to 1 across the
 * camera's rectangle) and screen pixels. The conversions share pixelRect and the same
 * field-of-view limits, so that going there and back agrees. A converted point's z is its distance
 * along the camera's forward axis in scene units, not a depth-buffer value.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/render/detail/registry.h"

namespace engine {

void Camera::OnEnable() { detail::Registry().cameras.Add(this); }
void Camera::OnDisable() { detail::Registry().cameras.Remove(this); }

Camera* Camera::main() {
    // With several tagged cameras the first in registry order wins.
    for (Camera* c : detail::Registry().cameras.items) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, leaving the registry's order alone; cameras of equal depth keep that order.
    std::vector<Camera*> out = detail::Registry().cameras.items;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

// [SECTION] projection

glm::vec4 Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Edges are clamped, not the size: x = -0.25 with width 1 covers 0 to 0.75, or 600 of 800
    // pixels.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    // The one-pixel minimum keeps aspect() and ScreenToViewportPoint from dividing by zero.
    return {x0 * w, y0 * h, std::max((x1 - x0) * w, 1.0f), std::max((y1 - y0) * h, 1.0f)};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Scale is left out, so a scaled object does not distort the view.
    glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(camToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, as the projection divides by their difference: near 0.3 with far 0.1
    // gives far 0.3003.
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

float Camera::CullDistance(int layer) const {
    float d = layer >= 0 && layer < 32 ? layerCullDistances[static_cast<size_t>(layer)] : 0.0f;
    // A layer distance can only shorten the view: with far 1000, 50 gives 50, while 2000 or 0
    // gives 1000.
    return d > 0.0f ? std::min(d, farClipPlane) : farClipPlane;
}

// [SECTION] conversions

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // clip.w equals the view depth, so a point level with the camera has no projection and gets
    // the centre.
    if (std::abs(clip.w) < 1e-8f) return {0.5f, 0.5f, view.z};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 v) const {
    // Half the view's height at distance 1. At 90 degrees and aspect 2, viewport (1, 0.5, 10)
    // becomes local (20, 0, 10).
    float halfHeight = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    glm::vec3 local((v.x * 2.0f - 1.0f) * halfHeight * aspect() * v.z, (v.y * 2.0f - 1.0f) * halfHeight * v.z, v.z);
    return transform()->position() + transform()->rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 s) const {
    glm::vec4 r = pixelRect();
    return {(s.x - r.x) / r.z, (s.y - r.y) / r.w, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(glm::vec3 v) const {
    glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    // The minimum keeps this point off the camera's position, where the direction below would have
    // no length.
    glm::vec3 onNear = ViewportToWorldPoint(glm::vec3(viewport, std::max(nearClipPlane, 1e-4f)));
    return {onNear, glm::normalize(onNear - transform()->position())};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

}  // namespace engine
