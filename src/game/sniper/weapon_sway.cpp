/*
 * Measures how fast the main camera turns and, after the frame's updates, eases the weapon's local
 * rotation toward its starting pose minus a tilt proportional to that rate.
 */
#include "game/sniper/weapon_sway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

void weaponSway::Start() {
    if (engine::Camera* main = engine::Camera::main()) myCamera = main->transform();
    originalLocalRot = transform()->localEulerAngles();
    if (myCamera) prevRotation = myCamera->eulerAngles();
}

void weaponSway::LateUpdate() {
    const float dt = engine::Time::deltaTime;
    if (!myCamera || dt <= 0.0f) return;
    clamp = doaim ? maxrotate / 6.0f : maxrotate;
    const glm::vec3 now = myCamera->eulerAngles();
    // DeltaAngle handles the wrap, so 359 to 1 degree counts as a turn of 2.
    const glm::vec3 rate{engine::mathf::DeltaAngle(prevRotation.x, now.x) / dt, engine::mathf::DeltaAngle(prevRotation.y, now.y) / dt, 0.0f};
    prevRotation = now;
    // Turning at 90 degrees per second gives floor(4.5) = 4 degrees; in the scope view the limit
    // is 15 / 6 = 2.5.
    Ytilt = std::clamp(std::floor(rate.y / 20.0f), -clamp, clamp);
    Xtilt = std::clamp(std::floor(rate.x / 20.0f), -clamp, clamp);
    const glm::quat target = engine::EulerToQuat({originalLocalRot.x - Xtilt, originalLocalRot.y - Ytilt, originalLocalRot.z});
    const float t = std::clamp(smooth * dt * speed, 0.0f, 1.0f);
    glm::quat from = transform()->localRotation();
    glm::quat to = glm::dot(from, target) < 0.0f ? -target : target;  // the short way round
    transform()->SetLocalRotation(glm::normalize(glm::mix(from, to, t)));  // normalised linear interpolation
}
