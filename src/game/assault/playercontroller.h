// The player's body in both level kinds: walks with the on-screen joystick relative to where the
// camera looks, drives the arms' animation and the footsteps, switches on the level's snow or
// rain, tells the rifles whether the player is running, and holds the player's health (a bite
// takes 10; at 0 the view is tinted and scratched and the continue page follows).
//
// Movement runs in the fixed step; the character controller is on only while the step uses it
// (during a step with joystick control, and throughout a glide of the position mover).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
class CharacterController;
}  // namespace engine

class playercontroller : public engine::Component {
public:
    static inline playercontroller* _instance = nullptr;

    // [SECTION] set by the rig
    engine::Transform* mycamera = nullptr;  // its yaw orients the movement
    float jumpHeight = 2.0f;       // upward speed given by a jump (before the x5 of the move)
    float gravity = 20.0f;         // downward acceleration while airborne
    float speed = 4.0f;            // set to 4 every step; x5 in the move: 20 units per second at full deflection
    float dampTime = 2.0f;         // damping of the animation's "speed"
    std::vector<engine::AudioClipPtr> footSounds;
    engine::Transform* weaponRoot = nullptr;  // carries the arms' Animator
    bool running = false;          // the last step moved the body faster than 2 units per second
    bool isenabled = true;         // joystick movement on; the position mover clears it while gliding
    engine::AudioSource* myAudioSource = nullptr;  // footsteps
    bool mb_AutoMove = false;      // the position mover is gliding the rig
    float _fMaxHealth = 100.0f;
    float _fCurrentHealth = 100.0f;
    std::vector<engine::GameObject*> mg_Particles;  // [0] snow, [1] rain

    // [SECTION] state
    engine::Transform* reference = nullptr;  // an empty object of its own carrying the camera's yaw
    engine::CharacterController* controller = nullptr;  // on this object
    float stepinterval = 0.0f;     // seconds between footsteps
    float nextstep = 0.5f;         // game time of the next allowed footstep
    glm::vec3 forward{0.0f, 0.0f, 1.0f}, right{1.0f, 0.0f, 0.0f};
    glm::vec3 moveDirection{0.0f};  // current motion; its y carries jumps and gravity
    glm::vec3 targetDirection{0.0f};
    float hor = 0.0f, ver = 0.0f;  // joystick input, each in [-1, 1]
    float _walkspeed = 6.0f;       // the glide's walking speed for the animation; grows to 8

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // A bite: health falls by `_val`; at 0 the player dies (scratches, tint, continue page).
    void ApplyDamagetoPlayer(int _val);

    const engine::MethodTable& methods() const override;

private:
    void Footstep();
};
