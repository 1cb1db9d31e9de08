// The autoplayer through the front end (`primeval --autoplay` without `--level`): from the main
// menu it plays as a player would, with mouse clicks on the buttons it sees: PLAY, the furthest
// unlocked level, the gun shop (buying the best gun of the level's type it can afford, and the
// gun the shop insists on; replaying the previous level for coins when that gun is out of
// reach), play, and NEXT after a win or RETRY after a loss. Inside a level the level autoplayer
// plays.
//
// Call AfterFrame() after every frame; it queues the next frame's input.
#pragma once

#include <memory>
#include <string>

#include "app/autoplayer.h"

namespace engine {
class GameObject;
class InputSystem;
}  // namespace engine

class FrontAutoplayer {
public:
    explicit FrontAutoplayer(engine::InputSystem& input);

    void AfterFrame();
    // The player of the current (or last) level.
    const Autoplayer& levelPlayer() const { return *level_; }
    // The last level whose win it left by NEXT, or 0.
    int lastWon() const { return lastWon_; }

private:
    // One decision in the menu: the name of the button to click, or empty to wait.
    std::string MenuChoice();
    std::string ShopChoice();
    std::string ResultChoice();
    // Clicks `button` once it has stood still at its full size for a frame (a player does not
    // hit a button still sliding or popping in); true when it clicked.
    bool ClickWhenSteady(engine::GameObject* button);

    engine::InputSystem& input_;
    // A fresh one for each level: a sniper level after an assault level is not played as one.
    std::unique_ptr<Autoplayer> level_;
    bool inLevel_ = false;
    bool played_ = false;  // level_ has played a level
    bool mouseDown_ = false;
    glm::vec2 mouseAt_{0.0f};
    const engine::GameObject* aimed_ = nullptr;  // the button looked at last frame, never dereferenced
    glm::vec2 aimedAt_{0.0f};
    float nextActionAt_ = 0.0f;  // real seconds of frames run; pages settle between clicks
    float resultSince_ = -1.0f;
    int replayLevel_ = 0;        // a level replayed for coins, or 0
    int lastWon_ = 0;
};
