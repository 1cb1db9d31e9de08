// Turns the player's camera in assault levels. Every touch turns the view by its own movement
// since the last step, except the touch that is claimed by the on-screen joystick (found under a
// UI object whose name contains "Joystick" or "Handle"), which is left to the player controller
// until it lifts. The turn is scaled by the screen's size in inches, by the number of fingers
// down and by the sensitivity setting; the vertical angle is limited, the horizontal one is not;
// the camera eases toward the wanted angles with a faint idle sway. The position mover switches
// this component off while it walks the player.
//
// The UI ray cast is the engine's UI system, which is also the event system the pointer works in.
#pragma once

#include <array>
#include <map>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class UiSystem;
struct Touch;
}  // namespace engine

class CameraControllesAssaults : public engine::Component {
public:
    static inline CameraControllesAssaults* myScript = nullptr;
    static inline float _targetFieldOfView = 60.0f;  // scales turning and the vertical bounds

    float _minYAngle = -30.0f, _maxYAngle = 30.0f;  // degrees
    float rotationY = 5.0f, rotationX = 2.0f;        // wanted vertical and horizontal angles, degrees
    glm::vec3 FinalRotWithLerp{0.0f};                // eased angles: x horizontal, y vertical
    float extraXVal = 0.0f, extraYVal = 0.0f;        // idle sway, degrees
    bool Ignorenow = false;                          // touches ignored, angles kept
    engine::UiSystem* _Raycaster = nullptr;          // taken before the first step

    static constexpr std::array<float, 11> Sensitivityvalues{0.3f, 0.5f, 0.7f, 0.8f, 0.95f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    float screenSize = 0.0f;                  // the larger screen side, pixels
    glm::vec2 touchDeltaPosition{0.0f};       // pixels
    glm::vec2 touchDeltaPercentage{0.0f};     // pixels over (screenSize / dpi)
    int Ignorevalue = -1;                     // index of the joystick's touch, -1 for none

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // The sensitivity factor of the current setting's step (0..10; out-of-range steps are held
    // to the nearest end).
    static float SensitivityFactor();

private:
    bool OverJoystick(glm::vec2 screenPosition) const;
    glm::vec2 MovementSinceLastStep(const engine::Touch& touch);

    // Touches are reported per frame and steps run at their own rate, so each finger's movement
    // is measured from where the previous step saw it, and the claim follows the finger: a lift
    // in a frame without a step still ends it.
    std::map<int, glm::vec2> seenAt_;  // finger id -> screen position at the last step
    int claimedFinger_ = -1;
};
