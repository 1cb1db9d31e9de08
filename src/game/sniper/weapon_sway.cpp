#include "game/sniper/weapon_sway.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/render/camera.h"

namespace {
// The signed difference of two euler angles, in (-180, 180]: a turn through 0/360 is a small
// turn, not a jolt of the whole circle.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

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
    const glm::vec3 rate{DeltaAngle(prevRotation.x, now.x) / dt, DeltaAngle(prevRotation.y, now.y) / dt, 0.0f};
    prevRotation = now;
    Ytilt = std::clamp(std::floor(rate.y / 20.0f), -clamp, clamp);
    Xtilt = std::clamp(std::floor(rate.x / 20.0f), -clamp, clamp);
    const glm::quat target = engine::EulerToQuat({originalLocalRot.x - Xtilt, originalLocalRot.y - Ytilt, originalLocalRot.z});
    const float t = std::clamp(smooth * dt * speed, 0.0f, 1.0f);
    glm::quat from = transform()->localRotation();
    glm::quat to = glm::dot(from, target) < 0.0f ? -target : target;  // the short way round
    transform()->SetLocalRotation(glm::normalize(glm::mix(from, to, t)));  // normalised linear interpolation
}
