/*
 * Reads and writes the sun, ambient light and fog distances as one LightMood, so a set can swap
 * the light while it is on, and keeps weather emitters above the camera.
 */
#include "assets/world/environment_mood.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace content {

LightMood CurrentLightMood() {
    // Without a sun the three sun fields keep LightMood's defaults.
    LightMood mood;
    if (engine::Light* sun = engine::Light::sun()) {
        mood.sunColor = sun->color;
        mood.sunIntensity = sun->intensity;
        mood.shadowStrength = sun->shadowStrength;
    }
    mood.ambientLight = engine::RenderSettings::ambientLight;
    mood.fogStartDistance = engine::RenderSettings::fogStartDistance;
    mood.fogEndDistance = engine::RenderSettings::fogEndDistance;
    return mood;
}

void ApplyLightMood(const LightMood& mood) {
    if (engine::Light* sun = engine::Light::sun()) {
        sun->color = mood.sunColor;
        sun->intensity = mood.sunIntensity;
        sun->shadowStrength = mood.shadowStrength;
    }
    engine::RenderSettings::ambientLight = mood.ambientLight;
    engine::RenderSettings::fogStartDistance = mood.fogStartDistance;
    engine::RenderSettings::fogEndDistance = mood.fogEndDistance;
}

// Moods that overlap must turn off in reverse order. If rain, then desert turn on, the desert has
// saved the rain's light; turning rain off first would leave that light behind when the desert
// goes off.
void EnvironmentMood::OnEnable() {
    saved_ = CurrentLightMood();
    ApplyLightMood(mood);
}

void EnvironmentMood::OnDisable() { ApplyLightMood(saved_); }

void FollowMainCamera::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const glm::vec3 eye = camera->transform()->position();
    transform()->SetPosition({eye.x, eye.y + height, eye.z});
}

}  // namespace content
