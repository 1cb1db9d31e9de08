// A control that reports being held: onHold(true) when a pointer goes down on it, onHold(false)
// when that pointer goes up (wherever it is then). Needs a graphic on its object to take pointers.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer.h"

class HoldButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    std::function<void(bool held)> onHold;

    bool held() const { return held_; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override;  // a hidden button lets go

private:
    bool held_ = false;
};
