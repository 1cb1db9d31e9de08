/*
 * Gathers the tween handlers below its object once, in Awake, and passes entrance and exit calls
 * on to them. Handlers added later are not in the list, and entries whose handler is gone are
 * skipped.
 */
#include "ui/front/page_anim_handler.h"

void PageAnimHandler::Awake() {
    Tween_Objs.clear();
    for (TweenHandler* t : gameObject()->GetComponentsInChildren<TweenHandler>()) Tween_Objs.emplace_back(t);
}

void PageAnimHandler::Call_TweenIn() {
    for (auto& t : Tween_Objs) {
        if (t) t->Call_Anim();
    }
}

void PageAnimHandler::Call_TweenIn(int index) {
    if (index >= 0 && index < static_cast<int>(Tween_Objs.size()) && Tween_Objs[index]) Tween_Objs[index]->Call_Anim();
}

void PageAnimHandler::Call_TweenOut() {
    for (auto& t : Tween_Objs) {
        if (t) t->Reverse_Anim();
    }
}

const engine::MethodTable& PageAnimHandler::methods() const {
    using Self = PageAnimHandler;
    // The cast picks the overload without an argument; the indexed one is not reachable by name.
    static const engine::MethodTable table = engine::MethodTable::Of<Self>("PageAnimHandler")
                                                 .Add("Call_TweenIn", static_cast<void (Self::*)()>(&Self::Call_TweenIn))
                                                 .Add("Call_TweenOut", &Self::Call_TweenOut);
    return table;
}
