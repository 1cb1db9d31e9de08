// The autoplayer: plays every level through the controls a player uses: it reads the objective
// and presses BEGIN, closes the tutorials and warnings, and plays the level; the assault levels
// are played by its assault half (assault_autoplayer.h). On sniper levels it taps the HUD's
// buttons and works the zoom slider through UI pointers, aims by dragging (mouse or touch, as the
// aim camera is set to read), fires when the crosshair rests on its mark, and watches the bullet
// camera like anyone would. It prefers head and organ shots, switches the X-ray view on where a
// level offers it (the organs only show through it), breaks weak points where nothing else
// shows, and spends the slow-motion charge when a dinosaur is about to escape or bite.
//
// It is an attract mode (`primeval --autoplay`) and the end-to-end driver of the tests. Call
// AfterFrame() after every frame; it queues what the next frame's input will be.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "app/autoplay_hand.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
class GameObject;
class InputSystem;
}  // namespace engine

enum class e_GameState;
class AssaultAutoplayer;
class CameraController;
class DinoBehaviourHandler;

class Autoplayer {
public:
    explicit Autoplayer(engine::InputSystem& input);
    ~Autoplayer();

    void AfterFrame();

    // What it has done, for the record: shots fired, and the shot names the HUD showed.
    int shotsFired() const { return shots_; }
    int ShotNamesSeen(const std::string& name) const { return hand_.ShotNamesSeen(name); }
    // Dinosaurs charging the player that got close enough to bite, and the closest any came
    // (scene units; a large number when none charged).
    int chargersThatBit() const { return static_cast<int>(biters_.size()); }
    float closestCharger() const { return closestCharger_; }
    // One line for the record (an assault level has its own, see AssaultAutoplayer): the ray fire's vital-shot counters beside the shot names the HUD
    // showed, and the chargers, as "autoplay: targets T, shots N; counted head H brain B heart T lungs L;
    // named head H brain B heart T lungs L body Y; bitten by K, closest charger D; game time S s".
    std::string Summary() const;

private:
    struct Mark {
        engine::Ref<engine::Collider> collider;
        bool vital = false;
    };

    bool CloseMessages();
    void Play();
    void WatchChargers();
    void UseXRay();
    void UseSlowMotion();
    void SetZoom();
    DinoBehaviourHandler* ChooseTarget();
    std::optional<Mark> ChooseMark(DinoBehaviourHandler* dino) const;
    void AimAt(glm::vec3 point);
    void ReleaseDrag();
    bool RayOn(const Mark& mark, glm::vec2 spread) const;
    bool WorthAShot(const Mark& mark);

    engine::InputSystem& input_;
    AutoplayHand hand_;
    std::unique_ptr<AssaultAutoplayer> assault_;  // made when an assault level starts
    e_GameState lastState_{};
    int frames_ = 0;
    int objectiveFrames_ = 0;
    int resumeFrames_ = 0;  // frames the continue page has shown
    engine::Ref<CameraController> seenAim_;
    int aimFrames_ = 0;
    AimDrag drag_;
    engine::Ref<DinoBehaviourHandler> target_;
    float targetSince_ = 0.0f;
    float onMarkSince_ = -1.0f;
    bool zoomSet_ = false;
    bool slowMotionUsed_ = false;
    int shots_ = 0;
    std::set<std::string> biters_;  // names of the dinosaurs' placeholders
    float closestCharger_ = 1e9f;
    float playSince_ = -1.0f;  // game time of the first frame of play
    int targets_ = 0;  // the most the level had
};
