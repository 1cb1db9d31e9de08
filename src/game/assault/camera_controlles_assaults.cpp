/*
 * Collects finger movement into wanted angles at the fixed step and eases the camera's local
 * rotation toward them. Update only notes where new fingers go down; FixedUpdate measures each
 * finger from its last noted place, settles which one belongs to the joystick, and lets the others
 * turn the view. The finger positions and the joystick claim carry over between steps, so both are
 * brought up to date before the rotation is written.
 */
#include "game/assault/camera_controlles_assaults.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"
#include "game/assault/mathf.h"
#include "game/state/checkslidervalue.h"

namespace {
constexpr float kEase = 4.0f;  // factor x step time
}  // namespace

void CameraControllesAssaults::Awake() { myScript = this; }

void CameraControllesAssaults::OnDestroy() {
    if (myScript == this) myScript = nullptr;
}

void CameraControllesAssaults::Start() {
    rotationY = 5.0f;
    rotationX = 2.0f;
    transform()->SetLocalEulerAngles({extraXVal - 5.0f, extraYVal + 2.0f, 0.0f});
    _targetFieldOfView = 60.0f;
    engine::Input::SetMultiTouchEnabled(true);
    _Raycaster = engine::UiSystem::Find();
}

float CameraControllesAssaults::SensitivityFactor() {
    // Step 5 gives a factor of 1.0; a stored 14 is held to 10 and gives 6.0.
    const int step = std::clamp(Checkslidervalue::Sensitivityvalue, 0, static_cast<int>(Sensitivityvalues.size()) - 1);
    return Sensitivityvalues[static_cast<size_t>(step)];
}

bool CameraControllesAssaults::OverJoystick(glm::vec2 screenPosition) const {
    if (!_Raycaster) return false;
    for (engine::GameObject* hit : _Raycaster->RaycastAll(screenPosition)) {
        if (hit->name.find("Joystick") != std::string::npos || hit->name.find("Handle") != std::string::npos) return true;
    }
    return false;
}

glm::vec2 CameraControllesAssaults::MovementSinceLastStep(const engine::Touch& touch) {
    auto seen = seenAt_.find(touch.fingerId);
    // A finger last seen at (100, 200) and now at (112, 195) has moved (12, -5). Past its Began
    // phase, a second step within the same frame therefore adds nothing.
    const glm::vec2 moved = seen == seenAt_.end() || touch.phase == engine::TouchPhase::Began ? touch.deltaPosition : touch.position - seen->second;
    seenAt_[touch.fingerId] = touch.position;
    return moved;
}

// A finger that goes down in a frame without a step is measured from where it went down, not
// from where the previous finger with its id was last seen.
void CameraControllesAssaults::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase == engine::TouchPhase::Began) seenAt_[touch.fingerId] = touch.position;
    }
}

void CameraControllesAssaults::FixedUpdate() {
    if (engine::Time::timeScale == 0.0f || Ignorenow) return;
    const float F = _targetFieldOfView;
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    const float fingers = static_cast<float>(touches.size());
    // A claimed finger that has gone (or whose place another finger took) holds no claim.
    if (Ignorevalue >= 0 && (Ignorevalue >= static_cast<int>(touches.size()) || touches[static_cast<size_t>(Ignorevalue)].fingerId != claimedFinger_)) {
        Ignorevalue = -1;
    }
    std::map<int, glm::vec2> stillDown;
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        const engine::Touch& touch = touches[static_cast<size_t>(i)];
        const glm::vec2 moved = MovementSinceLastStep(touch);
        stillDown[touch.fingerId] = touch.position;
        const bool down = touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Stationary ||
                          touch.phase == engine::TouchPhase::Moved;
        // The claim is made before the test below, so the touch does not turn the view even in the
        // step that claims it. It is kept when the finger slides off the joystick.
        if (down && OverJoystick(touch.position)) {
            Ignorevalue = i;
            claimedFinger_ = touch.fingerId;
        }
        if (i != Ignorevalue) {
            screenSize = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
            touchDeltaPosition = moved;
            // On a screen 2000 pixels long at 400 dpi the divisor is 5, so 50 pixels count as 10.
            // With F at 60, one finger and a sensitivity of 1.0, turn is 1.5 x 0.667 x 1 = 1,
            // which makes 10 degrees; a second finger down doubles that, even if it holds the
            // joystick.
            touchDeltaPercentage = touchDeltaPosition / (screenSize / engine::Screen::dpi());
            const float turn = (F / 40.0f) * (fingers / 1.5f) * SensitivityFactor();
            rotationX += touchDeltaPercentage.x * turn;
            rotationY += touchDeltaPercentage.y * turn;
        } else if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            Ignorevalue = -1;
        }
        // The bounds shift with the field of view: at 60, limits of -30 and 30 become -28.5 and
        // 33.
        rotationY = std::clamp(rotationY, _minYAngle + F / 40.0f, _maxYAngle + F / 20.0f);
    }
    // Dropping fingers that are no longer reported keeps a reused id from being measured from an
    // old position.
    seenAt_ = std::move(stillDown);
    extraXVal = std::sin(engine::Time::time) / 100.0f;
    extraYVal = std::cos(engine::Time::time) / 100.0f;
    // A step of 0.02 s gives 0.08, so a gap of 10 degrees closes by 0.8 in the first step and by
    // less in each one after.
    const float t = kEase * engine::Time::fixedDeltaTime;
    FinalRotWithLerp = {mathf::Lerp(FinalRotWithLerp.x, rotationX, t), mathf::Lerp(FinalRotWithLerp.y, rotationY, t), 0.0f};
    transform()->SetLocalEulerAngles({extraXVal - FinalRotWithLerp.y, FinalRotWithLerp.x + extraYVal, 0.0f});
}
