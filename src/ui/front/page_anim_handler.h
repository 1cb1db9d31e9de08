// Drives every TweenHandler of a page at once: the only calls pages make to animate.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "ui/front/tween_handler.h"

class PageAnimHandler : public engine::Component {
public:
    // The handlers on the page root and its active descendants, collected when the page is made.
    std::vector<engine::Ref<TweenHandler>> Tween_Objs;
    bool mb_FstTime = false;

    void Awake() override;
    void OnEnable() override { mb_FstTime = true; }

    void Call_TweenIn();
    void Call_TweenIn(int index);  // that entry only; an empty entry does nothing
    void Call_TweenOut();

    const engine::MethodTable& methods() const override;
};
