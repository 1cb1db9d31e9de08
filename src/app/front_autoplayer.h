// The autoplayer through the front end (`primeval --autoplay` without `--level`): from the main
// menu it plays as a player would, with mouse clicks on the buttons it sees: PLAY, the furthest
// unlocked level, the gun shop (buying the best gun of the level's type it can afford, and the
// gun the shop insists on; replaying the previous level for coins when that gun is out of
// reach), play, and NEXT after a win or RETRY after a loss. Inside a level the level autoplayer
// plays.
//
// Call AfterFrame() after every frame; it queues the next frame's input.
#pragma once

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
    const Autoplayer& levelPlayer() const { return level_; }

private:
    // One decision in the menu: the name of the button to click, or empty to wait.
    std::string MenuChoice();
    std::string ShopChoice();
    std::string ResultChoice();
    void Click(engine::GameObject* button);

    engine::InputSystem& input_;
    Autoplayer level_;
    bool mouseDown_ = false;
    glm::vec2 mouseAt_{0.0f};
    float nextActionAt_ = 0.0f;  // real seconds of frames run; pages settle between clicks
    float resultSince_ = -1.0f;
    int replayLevel_ = 0;        // a level replayed for coins, or 0
};
