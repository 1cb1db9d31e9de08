/*
 * Turns a drag into a whole zoom step. Update works only while Touch_Enable is set: it converts
 * the pointer to viewport coordinates, derives ZoomValue from the knob, calls the camera
 * controller, then moves the knob.
 */
#include "game/sniper/zoom_script.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/sniper/camera_controller.h"

void ZoomScript::Awake() { myScript = this; }

void ZoomScript::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void ZoomScript::Start() {
    engine::Input::SetMultiTouchEnabled(true);
    Height_Total = Height_Max - Height_Min;
}

void ZoomScript::Update() {
    if (!Touch_Enable) return;
    if (engine::Camera* main = engine::Camera::main()) {
        Pos_Touch = glm::vec2(main->ScreenToViewportPoint({engine::Input::mousePosition(), 0.0f}));
    }
    if (Pos_Touch.y >= Height_Min && Pos_Touch.y <= Height_Max && SliderObj && Height_Total != 0.0f) {
        // With the default bounds the knob's range maps to 0 at the bottom and 16 at the top,
        // fractions dropped.
        engine::Transform* knob = SliderObj->transform();
        // From where the knob stood before this frame's move.
        ZoomValue = static_cast<int>((knob->position().y - Height_Min) / Height_Total * Height_Max * 10.0f * 2.0f);
        if (CameraController::myScript) CameraController::myScript->ExtraZoom();
        knob->SetPosition({knob->position().x, Pos_Touch.y, 10.0f});
    }
    // Tested last, so the frame of the release still moves the knob.
    if (engine::Input::GetMouseButtonUp(0)) Touch_Enable = false;
}
