// The sniper's aim: dragging a finger (or the mouse) across the screen turns the object this sits
// on. The turn per pixel grows with the target field of view; the vertical angle is limited (and
// with the mouse the horizontal one too); the object eases toward the dragged angles with a faint
// idle sway. It also eases the field of view of a camera on the same object, if there is one,
// toward the target that the zoom controls set.
//
// Angles are degrees: rotationX turns (yaw), rotationY pitches, positive looks up.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Camera;
}

class CameraController : public engine::Component {
public:
    static inline CameraController* myScript = nullptr;

    float _minXAngle = -60.0f, _maxXAngle = 60.0f;  // mouse control only
    float _minYAngle = -20.0f, _maxYAngle = 20.0f;
    engine::Camera* _targetCamera = nullptr;  // the camera on this object, if any
    static inline float _targetFieldOfView = 60.0f;  // shared by every instance
    static inline float speed = 20.0f;               // degrees per second toward the target
    float rotationY = 0.0f;
    float rotationX = 0.0f;
    glm::vec3 firstPoint{0.0f}, secondPoint{0.0f};  // screen pixels
    glm::vec3 FinalRotWithLerp{0.0f};  // eased angles: x horizontal, y vertical
    float extraXVal = 0.0f, extraYVal = 0.0f;  // idle sway
    float xTemp = 0.0f, yTemp = 0.0f;  // the drag angles when the drag began
    float downTime = 0.0f;
    float fingerId = 0.0f;
    bool zoomMode = false;
    int _targetZoomVal = 45;  // base of the zoomed field of view

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ZoomCamera();
    void ExtraZoom();
    void SetTouchPosition();

private:
    void SetFieldOfView();
    void MouseDrag();
    void TouchDrag();
};
