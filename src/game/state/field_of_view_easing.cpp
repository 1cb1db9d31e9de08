/*
 * Moves each camera's field of view a fraction of the remaining gap per call, so the change slows
 * as it nears the target.
 */
#include "game/state/field_of_view_easing.h"

#include "engine/core/mathf.h"
#include "engine/render/camera.h"

namespace {
constexpr float kMainEase = 5.0f, kWeaponEase = 2.0f;  // factors x frame time
}

void EaseFieldsOfView(float mainField, engine::Camera* weaponCamera, float weaponField, float dt) {
    // With dt 0.02 the factor is 0.1: a view at 60 heading for 30 goes to 57.
    if (engine::Camera* main = engine::Camera::main()) main->fieldOfView = engine::mathf::Lerp(main->fieldOfView, mainField, kMainEase * dt);
    if (weaponCamera) weaponCamera->fieldOfView = engine::mathf::Lerp(weaponCamera->fieldOfView, weaponField, kWeaponEase * dt);
}
