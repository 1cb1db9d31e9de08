/*
 * Gives the outdoor scenes their sky material, sun and fog. The sky is only created and returned,
 * so the caller still has to make it the skybox, and the sun is added as an object under the given
 * parent. Fog goes into the global render settings, so the latest call decides it.
 */
#include "assets/world/sky_and_sun.h"

#include "engine/render/render_settings.h"

namespace content {

engine::MaterialPtr MakeSky(const char* name, const engine::SkyParams& params) {
    auto sky = engine::Material::Create(name, engine::ShaderKind::Sky);
    sky->sky = params;
    return sky;
}

engine::Light* AddSun(engine::Transform* parent, glm::vec3 euler, glm::vec3 color, float intensity, float shadowStrength) {
    engine::GameObject* go = engine::GameObject::Create("Sun", parent);
    go->transform()->SetEulerAngles(euler);
    auto* light = go->AddComponent<engine::Light>();
    light->color = color;
    light->intensity = intensity;
    light->shadows = engine::LightShadows::Soft;
    light->shadowStrength = shadowStrength;
    return light;
}

void SetLinearFog(glm::vec4 color, float start, float end) {
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogColor = color;
    engine::RenderSettings::fogStartDistance = start;
    engine::RenderSettings::fogEndDistance = end;
}

}  // namespace content
