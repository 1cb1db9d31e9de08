// What both autoplayers do with the HUD: fingers on its controls through UI pointers (a tap that
// lifts after one frame, a held press, a press dragged to a point, as the joystick needs), and
// the shot names the HUD shows, counted as they appear.
#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

// The screen point at `along` (0 left .. 1 right) of a control's middle line.
glm::vec2 ScreenPointOf(engine::GameObject* control, float along = 0.5f);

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
