// The bullet camera: a second camera that replaces the main view while a slow bullet flies. The
// rifle parks it at a start pose; it watches the bullet creep out, chases it with a side offset
// that swings across the bullet's path, watches the hit while its view widens and it backs away,
// and is switched off when the bullet goes.
//
// The chase is simulated in fixed steps and shown between them at the frame rate. Every move of
// the camera (the chase, the back-away after the hit) is swept as a small sphere against the
// scene's solid colliders, on every layer (tree crowns and arch spans are solid only to it), and
// stops in front of what it would enter, sliding along it, so the view does not cut through a
// tree, a rock or the ground nor stick to them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/sniper/fixed_step_blend.h"

namespace engine {
class Camera;
}

class CameraSmoothFollow : public engine::Component {
public:
    enum class eCameraMode : int { MoveCamera = 0, CP3 = 1, RotationCamera = 2 };

    static inline CameraSmoothFollow* _instance = nullptr;

    static constexpr float kSideOffset = 0.25f;  // scene units along the target's right axis
    static constexpr float kChaseGainStart = 5.0f;
    static constexpr float kChaseGainEnd = 30.0f;
    static constexpr float kClearance = 0.35f;  // scene units kept between the camera and solid colliders

    eCameraMode mMode = eCameraMode::MoveCamera;
    engine::Ref<engine::GameObject> target;  // the bullet
    float _fUpdateTime = 0.0f;               // chase gain
    bool isCameraMovement = false;
    float _RightLeftMovementVal = -kSideOffset;

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void SetCameraMovementStatus(bool isMove, engine::Transform* _target, eCameraMode mCameraMode);
    // The view widens from 15 to 60 degrees in 0.2 s while the camera backs 15 units away.
    void ChangeFOV();
    void FOVChange(float _val);

    const engine::MethodTable& methods() const override;

private:
    glm::vec3 TargetPosition(bool shown) const;
    void LookAtTarget(bool shown);
    // Where a move from `from` toward `to` ends: `to`, or in front of the solid colliders it
    // meets, having slid along them with what was left of the move.
    glm::vec3 KeepClear(glm::vec3 from, glm::vec3 to) const;

    engine::Camera* camera_ = nullptr;
    SteppedPoint chase_;
    glm::vec3 clear_{0.0f};  // the last position known to be clear of colliders
};
