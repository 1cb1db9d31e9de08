// What both autoplayers do with the HUD and the view: fingers on the HUD's controls through UI
// pointers (a tap that lifts after one frame, a held press, a press dragged to a point, as the
// joystick needs), the shot names the HUD shows, counted as they appear, and the drag that turns
// the view.
#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class InputSystem;
class Transform;
}  // namespace engine

// The screen point at `along` (0 left .. 1 right) of a control's middle line.
glm::vec2 ScreenPointOf(engine::GameObject* control, float along = 0.5f);

// The object of that name when it is shown, else null.
engine::GameObject* Shown(const std::string& name);
// The first active object named so at or under t, when t itself is active.
engine::GameObject* ShownWithin(engine::Transform* t, std::string_view name);
// The button a player presses on a services page that shows over any scene (the welcome gift,
// the coins popup, the rate and share prompts, the menu ad, the game service's pages: it signs
// in), or null when none is up.
engine::GameObject* ServicePageButton();
// A test ad is up, with or without a button to press yet: everything under it waits.
bool AdShowing();

class AutoplayHand {
public:
    // Fingers held on the HUD; a tap uses its own finger and lifts at the next LiftTap.
    enum class Finger { Tap = 100, Fire = 101, Stick = 102 };

    // One tap at a time: ignored while the last tap has not lifted.
    void Tap(engine::GameObject* control, float along = 0.5f);
    void TapNamed(const std::string& name);
    void LiftTap();

    // A held finger goes down on `control` (when it is not down) and stays there until Lift.
    void Hold(Finger finger, engine::GameObject* control);
    // A held finger slides to `screenPoint`.
    void MoveTo(Finger finger, glm::vec2 screenPoint);
    void Lift(Finger finger);
    bool Holding(Finger finger) const { return held_.count(finger) > 0; }

    // Call once a frame: counts a shot name that has just appeared.
    void WatchShotNames();
    int ShotNamesSeen(const std::string& name) const;

private:
    void Press(int id, glm::vec2 at);
    void Release(int id, glm::vec2 at);

    bool tapDown_ = false;
    glm::vec2 tapAt_{0.0f};
    std::map<Finger, glm::vec2> held_;  // where each held finger is
    std::string lastShotName_;
    std::map<std::string, int> shotNames_;
};

// A drag on the view by mouse or touch, queued to the input system: it goes down in the middle of
// the screen, then each frame moves to where the view's angles would be `wanted` (from the angles
// at the grip, at `degreesPerPixel`). A move that would leave [lowest, highest] (screen pixels)
// stops there, and the next frame the finger lifts to take a new grip.
class AimDrag {
public:
    explicit AimDrag(engine::InputSystem& input) : input_(input) {}

    // The view's angles (horizontal, vertical; degrees) that put `point` under the crosshair of an
    // eye at `eye` turning under `frame`: yaw, then pitch up, each less its idle `sway`.
    static glm::vec2 AnglesToward(const engine::Transform* frame, glm::vec3 eye, glm::vec3 point, glm::vec2 sway);
    // How fast the wanted angles move (degrees per second), from the last frame's; 0 after Forget.
    glm::vec2 RateOf(glm::vec2 desired);
    void ForgetRate() { haveLast_ = false; }

    // `angles` are the view's angles now: they are kept when the drag goes down.
    void Toward(glm::vec2 wanted, glm::vec2 angles, glm::vec2 degreesPerPixel, bool touch, glm::vec2 lowest, glm::vec2 highest);
    void Release();

private:
    void Send(int type, glm::vec2 at);

    engine::InputSystem& input_;
    bool down_ = false;
    bool regrip_ = false;
    bool touch_ = false;
    glm::vec2 gripAt_{0.0f}, at_{0.0f};
    glm::vec2 gripAngles_{0.0f};
    glm::vec2 last_{0.0f};
    bool haveLast_ = false;
};
