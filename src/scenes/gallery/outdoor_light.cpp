/*
 * Copies one OutdoorLight into the static RenderSettings and builds a sun from it; a second call
 * overwrites the settings but adds another "Sun".
 */
#include "scenes/gallery/outdoor_light.h"

#include "engine/core/engine.h"
#include "engine/render/render_settings.h"

engine::Light* SetUpOutdoorLight(const OutdoorLight& look) {
    using engine::RenderSettings;
    RenderSettings::ambientLight = look.ambient;
    RenderSettings::fog = true;
    RenderSettings::fogMode = engine::FogMode::Linear;
    RenderSettings::fogColor = look.fogColor;
    RenderSettings::fogStartDistance = look.fogStart;
    RenderSettings::fogEndDistance = look.fogEnd;
    auto sky = engine::Material::Create(look.skyName, engine::ShaderKind::Sky);
    sky->sky = look.sky;
    RenderSettings::skybox = sky;
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(look.sunEuler);
    auto* light = sun->AddComponent<engine::Light>();
    light->color = look.sunColor;
    light->intensity = look.sunIntensity;
    light->shadows = look.shadows;
    light->shadowStrength = look.shadowStrength;
    // The light belongs to the sun object, and the pointer lets the caller adjust it afterwards.
    return light;
}
