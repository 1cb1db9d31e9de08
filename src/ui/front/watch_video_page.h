// The gun shop's watch-to-unlock page: one locked gun offered for a rewarded video. The shop
// opens it in its watch-to-unlock view and wires its two buttons; `Instance` is the shop's page
// while a menu scene is up.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Text;
}

class WatchVideoPage : public engine::Component {
public:
    static inline WatchVideoPage* Instance = nullptr;
    engine::GameObject* watchNUnlockBtn = nullptr;
    engine::GameObject* CloseBtn = nullptr;
    // Shown in place of the unlock button when no video can be offered (no ad manager).
    engine::Text* Text_Unavailable = nullptr;

    void OnDestroy() override;
    // `videoOffered` false: the unlock button is hidden and the page says why.
    void Open(bool videoOffered = true);
    void Close();
};
