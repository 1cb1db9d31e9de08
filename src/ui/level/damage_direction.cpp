/*
 * Keeps one hit position and a countdown, and turns them each frame into the arc's angle and
 * alpha. `Hit` is static and reaches the enabled marker through `showing`, which `OnEnable` and
 * `OnDisable` maintain; with no marker enabled the hit is dropped. A new hit replaces the old
 * place and restarts the countdown.
 */
#include "ui/level/damage_direction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace {
DamageDirection* showing = nullptr;
}  // namespace

void DamageDirection::Hit(glm::vec3 from) {
    if (!showing) return;
    showing->from_ = from;
    showing->left_ = kShowSeconds;
}

float DamageDirection::ScreenAngle(glm::vec3 from, glm::vec3 eye, glm::vec3 forward) {
    const glm::vec2 to{from.x - eye.x, from.z - eye.z}, ahead{forward.x, forward.z};
    if (glm::dot(to, to) < 1e-8f || glm::dot(ahead, ahead) < 1e-8f) return 0.0f;
    // Clockwise seen from above: +x to the right of +z.
    const float turn = std::atan2(to.x, to.y) - std::atan2(ahead.x, ahead.y);
    // Wraps the difference into -180 to 180: 170 minus -170 gives 340, which becomes -20, a short
    // turn to the left.
    return std::remainder(glm::degrees(turn), 360.0f);
}

void DamageDirection::OnEnable() { showing = this; }

void DamageDirection::OnDisable() {
    if (showing == this) showing = nullptr;
}

void DamageDirection::LateUpdate() {
    left_ = std::max(0.0f, left_ - engine::Time::deltaTime);
    // Stays at 1 until 0.6 s remain; 0.3 s left gives 0.5.
    strength_ = std::clamp(left_ / kFadeSeconds, 0.0f, 1.0f);
    if (engine::Camera* eye = engine::Camera::main(); eye && strength_ > 0.0f) {
        angle_ = ScreenAngle(from_, eye->transform()->position(), eye->transform()->forward());
    }
    if (!arc) return;
    arc->SetEnabled(strength_ > 0.0f);
    arc->color.a = strength_;
    // The canvas turns counter-clockwise for a growing z angle.
    arc->transform()->SetLocalEulerAngles({0.0f, 0.0f, -angle_});
}
