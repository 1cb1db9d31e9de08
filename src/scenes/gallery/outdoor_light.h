// A clear-weather sky, fog and sun for scenes made to show content (the galleries and the
// renderer's test scene), from one description.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/light.h"
#include "engine/render/material.h"

struct OutdoorLight {
    std::string skyName = "GallerySky";
    glm::vec3 ambient{0.48f, 0.52f, 0.60f};
    glm::vec4 fogColor{0.75f, 0.80f, 0.84f, 1.0f};
    float fogStart = 40.0f, fogEnd = 300.0f;  // scene units, linear fog
    engine::SkyParams sky;
    glm::vec3 sunEuler{42.0f, 215.0f, 0.0f};  // degrees
    glm::vec3 sunColor{1.0f, 1.0f, 1.0f};
    float sunIntensity = 1.1f;
    engine::LightShadows shadows = engine::LightShadows::Soft;
    float shadowStrength = 0.7f;
};

// Sets the scene's ambient light, fog and sky, and creates the sun ("Sun"). Call in a scene build.
engine::Light* SetUpOutdoorLight(const OutdoorLight& look);
