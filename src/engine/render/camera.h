// A camera draws the scene from its object's pose: looking along +Z, +Y up.
//
// Every enabled camera of an active object draws each frame, in order of `depth` (lowest first;
// equal depths in enabling order), into its `rect` of the screen. Clear flags decide what it
// starts from: Skybox and SolidColor clear colour and depth, Depth clears only depth (a weapon
// camera drawing over the main view), Nothing clears nothing. A camera sees objects whose layer
// is in `cullingMask`, within `farClipPlane`, or within `layerCullDistances[layer]` when that
// is above 0 (distance along the view direction, or straight-line when layerCullSpherical).
//
// Screen points are pixels, origin at the bottom-left, with z the distance in front of the
// camera in scene units. Viewport points are 0..1 over the camera's rect.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;  // 0..1 of the screen, from the bottom-left
};

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees [Limit: 1..179]
    float nearClipPlane = 0.3f;  // scene units [Limit: > 0]
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit per layer
    std::array<float, 32> layerCullDistances{};  // 0: the far plane
    bool layerCullSpherical = false;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ViewportRect rect;

    // The first enabled camera tagged "MainCamera" (null when none).
    static Camera* main();
    // Enabled cameras of active objects, in drawing order.
    static std::vector<Camera*> allCameras();

    // [SECTION] projection
    float aspect() const;                // of the camera's pixel rect
    glm::vec4 pixelRect() const;         // x, y, width, height in screen pixels
    glm::mat4 worldToCameraMatrix() const;  // view matrix (camera space: +Z forward)
    glm::mat4 projectionMatrix() const;     // to clip space (z -1..1)
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    // The cull distance of a layer: its layerCullDistances entry when above 0, else the far plane.
    float CullDistance(int layer) const;

    // [SECTION] conversions
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;  // z: distance in front of the camera
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
    // A ray from the near plane through the point, in world space.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
