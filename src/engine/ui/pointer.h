// Pointer events of the UI. A component takes an event by also deriving from its handler
// interface; the event goes to the first object, from the one hit up through its parents, that
// has a handler for it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;            // finger id, or -1 for the mouse
    glm::vec2 position{0, 0};      // screen pixels, origin lower-left, y up
    glm::vec2 delta{0, 0};         // since the last event of this pointer
    glm::vec2 pressPosition{0, 0};
    glm::vec2 canvasPosition{0, 0};  // `position` in the units of the canvas that was hit
    glm::vec2 canvasDelta{0, 0};
    Ref<GameObject> pointerPress;  // the object that took the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
