// The per-frame easing of both rifles' views: the main camera toward the rifle's field of view
// (factor 5 x frame time) and the weapon camera toward its own (factor 2 x frame time).
#pragma once

namespace engine {
class Camera;
}

void EaseFieldsOfView(float mainField, engine::Camera* weaponCamera, float weaponField, float dt);
