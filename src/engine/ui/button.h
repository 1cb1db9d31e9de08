// A pressable control. A click (press and release on the button) calls every onClick listener;
// pages add one that passes the button's name to their handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {

class Image;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // tinted by state; the image on this object when unset
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    std::vector<std::function<void()>> onClick;

    // Calls `handler(name of this object)` on every click: how pages route their buttons.
    void RouteClicksTo(std::function<void(const std::string&)> handler);
    // A click as if pressed and released (for keyboard shortcuts and tests); ignored when not
    // interactable.
    void Click();
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void Awake() override;
    void LateUpdate() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    bool pressed_ = false;
};

}  // namespace engine
