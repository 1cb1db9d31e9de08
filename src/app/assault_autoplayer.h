// The autoplayer's assault half: plays the wave levels through the controls a player uses. It
// turns the view by touch drags queued to the input system (the assault camera reads touches),
// aims at the most urgent dinosaur (the one that will reach the player, or the protected truck,
// ranger or generator, first), holds the fire button while the crosshair lies on a living
// dinosaur, reloads with the button in a lull, and walks with the on-screen joystick to the
// wave's position where the level has one, standing still to shoot when a dinosaur is near.
// It waits out the glide between waves.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/autoplay_hand.h"
#include "engine/core/object.h"

namespace engine {
class InputSystem;
}

class DinoBehaviourHandler;

class AssaultAutoplayer {
public:
    AssaultAutoplayer(engine::InputSystem& input, AutoplayHand& hand);

    // A frame of play (the level's state is GamePlay and the clock runs).
    void Play();
    // Any other frame: every finger lets go.
    void LetGo();

    // Bites taken, continues taken, and the lowest health of the player and of the protected
    // object (0..1) over the run.
    int bites() const { return bites_; }
    void CountContinue() { ++continues_; }
    // One line for the record: "autoplay: assault; targets T, killed K, shots N; named head H body B;
    // bitten B times, continues C, lowest health H, protected lowest P; walked W; game time S s".
    std::string Summary(int headShots, int bodyShots) const;

private:
    void Watch();
    DinoBehaviourHandler* ChooseTarget();
    void AimAt(glm::vec3 point);
    void Fire(bool onDinosaur);
    void Reload(float soonest);
    std::optional<glm::vec3> WalkGoal(DinoBehaviourHandler* target, bool seen, float soonest, float nearestCharger) const;
    bool Walk(std::optional<glm::vec3> goal);

    AutoplayHand& hand_;
    engine::Ref<DinoBehaviourHandler> target_;
    AimDrag drag_;
    bool walking_ = false;
    float walked_ = 0.0f;  // scene units
    glm::vec3 lastBody_{0.0f};
    bool haveLastBody_ = false;
    int lastAmmo_ = -1;
    int shots_ = 0;
    float lastHealth_ = -1.0f;
    int bites_ = 0;
    int continues_ = 0;
    float lowestHealth_ = 1.0f;
    float lowestProtected_ = 1.0f;
};
