// Scene-wide drawing settings: ambient light, fog and the sky. A scene's builder sets them;
// they return to these defaults whenever a scene is unloaded.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline glm::vec3 ambientLight{0.42f, 0.45f, 0.52f};  // from the sky; the ground gets half
    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 0.0f;  // Linear: scene units
    static inline float fogEndDistance = 300.0f;
    static inline float fogDensity = 0.01f;       // Exponential modes
    // A Sky material; null: cameras that clear to the sky show their background colour.
    static inline MaterialPtr skybox;

    static void Reset();
    // How much fog covers a point `distance` units from the camera, 0..1 (0 with fog off).
    static float FogAmount(float distance);
};

}  // namespace engine
