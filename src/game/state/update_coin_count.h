// A text that shows the coin balance: each frame it rewrites the text when the balance differs
// from what it last showed (always on its first frame), so a change shows by the next frame.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

class UpdateCoinCount : public engine::Component {
public:
    engine::Text* _CoinText = nullptr;  // authored
    int currentCoinVal = -1;            // the balance last shown

    void Update() override;

private:
    bool written_ = false;
};
