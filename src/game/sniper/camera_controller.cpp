/*
 * Turns drags and zoom requests into this object's local rotation and its camera's field of view.
 * A drag only sets rotationX and rotationY; Update eases FinalRotWithLerp toward them and writes
 * that, plus the sway, to the transform. The target field of view ties the two halves together:
 * zooming sets it, SetFieldOfView approaches it, and both drags scale by it.
 */
#include "game/sniper/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/level/game_manager.h"
#include "game/sniper/zoom_script.h"
#include "game/sniper/zoom_slider.h"
#include "game/state/game_var.h"

namespace {
constexpr float kZoomToggleFOV = 40.0f;

// Without a zoom strip this is 0, so the zoomed field of view is then _targetZoomVal itself.
int ZoomStripValue() { return ZoomScript::myScript ? ZoomScript::myScript->ZoomValue : 0; }
}  // namespace

void CameraController::Awake() { myScript = this; }

void CameraController::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void CameraController::Start() {
    transform()->SetLocalEulerAngles({extraXVal - rotationY, rotationX + extraYVal, 0.0f});
    // Eased and dragged angles start equal, so the view does not swing on the first frames.
    FinalRotWithLerp = {rotationX, rotationY, 0.0f};
    _targetFieldOfView = 60.0f;
    speed = 20.0f;
    _targetCamera = GetComponent<engine::Camera>();
}

void CameraController::Update() {
    if (engine::Time::timeScale == 0.0f || !GameManager::InPlay()) return;
    // Runs before the slider test, so the view keeps zooming while the slider is held, though
    // dragging and sway pause.
    SetFieldOfView();
    if (ZoomSlider::myScript && ZoomSlider::myScript->Is_AtSlider) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Z)) ZoomCamera();
    if (GameVar::GameControlles == GameVar::kMouseControl) MouseDrag();
    else if (GameVar::GameControlles == GameVar::kTouchControl) TouchDrag();

    const float dt = engine::Time::deltaTime;
    extraXVal = std::sin(engine::Time::time) / 100.0f;
    extraYVal = std::cos(engine::Time::time) / 100.0f;
    FinalRotWithLerp.x = engine::mathf::Lerp(FinalRotWithLerp.x, rotationX, 2.0f * dt);
    FinalRotWithLerp.y = engine::mathf::Lerp(FinalRotWithLerp.y, rotationY, 2.0f * dt);
    FinalRotWithLerp.z = 0.0f;
    if (GameVar::GameControlles == GameVar::kMouseControl || GameVar::GameControlles == GameVar::kTouchControl) {
        transform()->SetLocalEulerAngles({extraXVal - FinalRotWithLerp.y, FinalRotWithLerp.x + extraYVal, 0.0f});
    }
}

void CameraController::SetFieldOfView() {
    if (!_targetCamera || _targetCamera->fieldOfView == _targetFieldOfView) return;
    const float step = speed * engine::Time::deltaTime;
    // Outside a band of 1 degree the view moves at constant speed; inside it snaps to the target,
    // which ends the easing. From 60 to 40 it steps down until it is at 41 or less, then becomes
    // exactly 40.
    if (_targetCamera->fieldOfView > _targetFieldOfView + 1.0f) _targetCamera->fieldOfView -= step;
    else if (_targetCamera->fieldOfView < _targetFieldOfView - 1.0f) _targetCamera->fieldOfView += step;
    else _targetCamera->fieldOfView = _targetFieldOfView;
}

void CameraController::MouseDrag() {
    if (!engine::Input::GetMouseButton(0)) return;
    const glm::vec2 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        firstPoint = {mouse, 0.0f};
        xTemp = rotationX;
        yTemp = rotationY;
    }
    const float F = _targetFieldOfView;
    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    secondPoint = {mouse, 0.0f};
    // Measured from the start of the drag, not added up per frame. At F = 60 a drag across the
    // full width turns 180 * 60 / 80 = 135 degrees before the clamp to -59.25..60.75.
    rotationX = std::clamp(xTemp + (mouse.x - firstPoint.x) * 180.0f / W * (F / 80.0f), _minXAngle + F / 80.0f, _maxXAngle + F / 80.0f);
    rotationY = std::clamp(yTemp + (secondPoint.y - firstPoint.y) * 90.0f / H * (F / 80.0f), _minYAngle + F / 80.0f, _maxYAngle + F / 80.0f);
}

void CameraController::TouchDrag() {
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        fingerId = static_cast<float>(touch.fingerId);
        firstPoint = {touch.position, 0.0f};
        xTemp = rotationX;
        yTemp = rotationY;
    }
    // Only the finger that began the drag turns the view; another one that becomes touch 0 has a
    // different id and is ignored until its own Began.
    if (touch.phase != engine::TouchPhase::Moved || static_cast<float>(touch.fingerId) != fingerId) return;
    const float F = _targetFieldOfView;
    const float W = static_cast<float>(engine::Screen::width()), H = static_cast<float>(engine::Screen::height());
    secondPoint = {touch.position, 0.0f};
    rotationX = xTemp + (touch.position.x - firstPoint.x) * 180.0f / W * (F / 40.0f);
    rotationY = std::clamp(yTemp + (secondPoint.y - firstPoint.y) * 90.0f / H * (F / 40.0f), _minYAngle + F / 40.0f, _maxYAngle + F / 20.0f);
}

void CameraController::ZoomCamera() {
    // Each press alternates: the first zooms to 40 degrees, the next to the zoom strip's value.
    _targetFieldOfView = zoomMode ? static_cast<float>(_targetZoomVal - ZoomStripValue()) : kZoomToggleFOV;
    zoomMode = !zoomMode;
}

// Leaves zoomMode alone, so the alternation of ZoomCamera is not disturbed. A strip value of 10
// gives 45 - 10 = 35 degrees.
void CameraController::ExtraZoom() { _targetFieldOfView = static_cast<float>(_targetZoomVal - ZoomStripValue()); }

void CameraController::SetTouchPosition() {
    if (engine::Input::touchCount() != 1) return;
    // Restarts the drag from the finger's present place and the present angles, so the next move
    // is measured from here and the view does not jump.
    firstPoint = {engine::Input::GetTouch(0).position, 0.0f};
    xTemp = rotationX;
    yTemp = rotationY;
    downTime = engine::Time::time;
}
