// The UI system: lays out every canvas after LateUpdate, sends pointer events to the topmost
// element that takes them, and answers UI ray casts.
//
// Pointers are fed in screen pixels (origin lower-left, y up). A press goes to the first object
// with a down handler, from the topmost graphic under the pointer up through its parents; the
// press's object then receives drags and the release, and a click when released over itself.
#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

class UiSystem : public EngineSystem {
public:
    // The engine's UI system, made on first use.
    static UiSystem& Get() { return Engine::instance->GetOrCreateSystem<UiSystem>(); }
    static UiSystem* Find() { return Engine::instance ? Engine::instance->FindSystem<UiSystem>() : nullptr; }

    int order() const override { return 50; }
    void AfterLateUpdate() override;

    // [SECTION] screen
    void SetScreen(glm::vec2 pixels, const Rect& safeAreaPixels);
    void SetScreen(glm::vec2 pixels) { SetScreen(pixels, Rect{0, 0, pixels.x, pixels.y}); }
    glm::vec2 screenSize() const { return screen_; }

    // [SECTION] canvases and layout
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Canvases in drawing order (lowest sortingOrder first).
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Lays out every canvas now (also done each frame after LateUpdate).
    void Layout();

    // [SECTION] pointers
    // One pointer's report: a finger id (>= 0) or -1 for the mouse. UiHost (ui_host.h) feeds the
    // program's Input here each frame; tests feed pointers directly.
    void FeedPointer(int id, PointerPhase phase, glm::vec2 screenPosition);
    // Every UI object under the point whose graphic takes pointers, topmost first.
    std::vector<GameObject*> RaycastAll(glm::vec2 screenPosition) const;
    bool IsPointerOverUi(glm::vec2 screenPosition) const { return !RaycastAll(screenPosition).empty(); }

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> dragTarget;
        Ref<GameObject> pressHit;  // the object actually hit at the press
    };
    template <class Handler>
    static GameObject* HandlerAbove(GameObject* hit);
    Canvas* CanvasAt(glm::vec2 screenPosition) const;
    void Press(PointerState& p);
    void Move(PointerState& p);
    void Release(PointerState& p, bool canceled);

    std::vector<Canvas*> canvases_;
    std::map<int, PointerState> pointers_;
    glm::vec2 screen_{1920.0f, 1080.0f};
    Rect safeArea_{0, 0, 1920.0f, 1080.0f};
};

}  // namespace engine
