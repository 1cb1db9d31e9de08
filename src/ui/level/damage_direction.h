// The damage direction marker: a red arc around the crosshair that points toward where the last
// bite came from, on screen or off it, and fades out. It keeps pointing at the biter's place as
// the view turns, so a player can turn to it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Image;
}

// On the marker's element (a square centred on the crosshair, its picture's arc at the top).
class DamageDirection : public engine::Component {
public:
    static constexpr float kShowSeconds = 1.4f;  // full strength, then fading to nothing
    static constexpr float kFadeSeconds = 0.6f;  // the last part of it

    engine::Image* arc = nullptr;

    // A bite from a thing at `from` (world space): shown on the marker present in the scene.
    static void Hit(glm::vec3 from);

    // The screen angle of `from` for an eye at `eye` looking along `forward`, in degrees from
    // straight ahead (0, the arc at the top), clockwise: 90 to the right, 180 behind.
    static float ScreenAngle(glm::vec3 from, glm::vec3 eye, glm::vec3 forward);

    float angle() const { return angle_; }
    float strength() const { return strength_; }  // 0 hidden .. 1

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    glm::vec3 from_{0.0f};
    float left_ = 0.0f;  // seconds still shown (game time)
    float angle_ = 0.0f;
    float strength_ = 0.0f;
};
