/*
 * Keeps the canvases in drawing order, lays out their trees and turns raw pointer reports into
 * handler calls. FeedPointer updates the pointer's stored state, converts its position to canvas
 * units and passes it to Press, Move or Release. Press chooses the receivers with a ray cast and
 * HandlerAbove, and the later phases reuse them until the pointer ends. Ray casts use the rects
 * left by the last Layout, so changes made since then do not count until the next one. Layout
 * itself runs parents before children.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {
// Active elements below `root` in drawing order (parents before children, children in order).
void CollectDrawOrder(GameObject* go, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree, as in LayoutTree, so hidden elements are not hit
    // either.
    if (!go->activeInHierarchy()) return;
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectDrawOrder(child->gameObject(), out);
}

// Passes each object's rect and matrix down to its children. An object without a RectTransform
// hands on its parent's unchanged, so plain grouping objects do not disturb the layout.
void LayoutTree(GameObject* go, const Rect& parentRect, const glm::mat3& parentToCanvas) {
    if (!go->activeInHierarchy()) return;
    Rect rect = parentRect;
    glm::mat3 toCanvas = parentToCanvas;
    if (auto* rt = go->GetComponent<RectTransform>()) {
        rt->Layout(parentRect, parentToCanvas);
        rect = rt->rect();
        toCanvas = rt->localToCanvas();
    }
    for (Transform* child : go->transform()->children()) LayoutTree(child->gameObject(), rect, toCanvas);
}
}  // namespace

void UiSystem::SetScreen(glm::vec2 pixels, const Rect& safeAreaPixels) {
    // Keeps each side at least one pixel, so Fit is not given an empty screen.
    screen_ = glm::max(pixels, glm::vec2(1.0f));
    safeArea_ = safeAreaPixels;
    for (Canvas* canvas : canvases_) canvas->Fit(screen_, safeArea_);
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice has no effect; a second entry would lay it out and hit-test it twice.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    canvases_.push_back(canvas);
    canvas->Fit(screen_, safeArea_);
    // Canvases with equal sortingOrder stay in the order they were added, the later on top.
    // Sorting happens only here, so sortingOrder must be set before the canvas is added; a later
    // change waits for the next addition.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiSystem::RemoveCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::Layout() {
    for (Canvas* canvas : canvases_) {
        canvas->Fit(screen_, safeArea_);
        glm::vec2 size = canvas->size();
        // The canvas root covers the whole canvas whatever its own rect fields say.
        auto* rt = canvas->GetComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = size;
        LayoutTree(canvas->gameObject(), Rect{0, 0, size.x, size.y}, glm::mat3(1.0f));
    }
}

void UiSystem::AfterLateUpdate() { Layout(); }

// [SECTION] ray cast

std::vector<GameObject*> UiSystem::RaycastAll(glm::vec2 screenPosition) const {
    std::vector<GameObject*> hits;
    // Both loops run backwards through drawing order, so what was drawn last comes first in the
    // result. The point is converted for each canvas, as their scales may differ.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* canvas = *it;
        glm::vec2 p = canvas->ScreenToCanvas(screenPosition);
        std::vector<GameObject*> order;
        CollectDrawOrder(canvas->gameObject(), order);
        for (auto o = order.rbegin(); o != order.rend(); ++o) {
            auto* g = (*o)->GetComponent<Graphic>();
            auto* rt = (*o)->GetComponent<RectTransform>();
            if (g && rt && g->TakesPointers() && rt->ContainsCanvasPoint(p)) hits.push_back(*o);
        }
    }
    return hits;
}

Canvas* UiSystem::CanvasAt(glm::vec2 screenPosition) const {
    std::vector<GameObject*> hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : hits.front()->GetComponentInParent<Canvas>();
}

// [SECTION] pointer events

template <class Handler>
GameObject* UiSystem::HandlerAbove(GameObject* hit) {
    // Climbs from the hit object itself to the root and stops at the nearest object with an
    // enabled handler of this type. A null hit gives null.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (dynamic_cast<Handler*>(c.get())) return t->gameObject();
        }
    }
    return nullptr;
}

namespace {
template <class Handler, class Fn>
void Dispatch(GameObject* target, Fn&& fn) {
    if (!target) return;
    // Handlers may destroy or add components; take them first.
    std::vector<Handler*> handlers;
    for (const auto& c : target->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.push_back(h);
    }
    for (Handler* h : handlers) fn(*h);
}
}  // namespace

void UiSystem::FeedPointer(int id, PointerPhase phase, glm::vec2 screenPosition) {
    PointerState& p = pointers_[id];
    // A new press has no earlier position, so its delta is zero.
    glm::vec2 previous = phase == PointerPhase::Began ? screenPosition : p.data.position;
    p.data.pointerId = id;
    p.data.delta = screenPosition - previous;
    p.data.position = screenPosition;
    Canvas* canvas = CanvasAt(screenPosition);
    // Off every graphic, the topmost canvas supplies the scale, so a drag that leaves the UI still
    // gets canvas units.
    if (!canvas && !canvases_.empty()) canvas = canvases_.back();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // At scale 2, pixel 400 is canvas unit 200.
    p.data.canvasPosition = screenPosition / scale;
    p.data.canvasDelta = p.data.delta / scale;

    switch (phase) {
        case PointerPhase::Began: Press(p); break;
        case PointerPhase::Moved: Move(p); break;
        case PointerPhase::Stationary: break;
        case PointerPhase::Ended: Release(p, false); break;
        case PointerPhase::Canceled: Release(p, true); break;
    }
    // Erased after the release has been sent, so that a reused finger id starts from clean state.
    if (phase == PointerPhase::Ended || phase == PointerPhase::Canceled) pointers_.erase(id);
}

void UiSystem::Press(PointerState& p) {
    p.data.pressPosition = p.data.position;
    std::vector<GameObject*> hits = RaycastAll(p.data.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front();
    p.pressHit = hit;
    GameObject* down = HandlerAbove<IPointerDownHandler>(hit);
    // A click handler above takes the press even without a down handler.
    if (!down) down = HandlerAbove<IPointerClickHandler>(hit);
    p.data.pointerPress = down;
    // Found by its own search, so drags may go to a different object, such as a parent, than the
    // one that took the press.
    p.dragTarget = HandlerAbove<IDragHandler>(hit);
    Dispatch<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void UiSystem::Move(PointerState& p) {
    // The target was fixed at the press, so it keeps getting drags after the pointer has left it.
    if (GameObject* target = p.dragTarget.get()) {
        Dispatch<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(p.data); });
    }
}

void UiSystem::Release(PointerState& p, bool canceled) {
    GameObject* press = p.data.pointerPress.get();
    // Sent for canceled pointers too, so a handler that reacted to the press can finish.
    Dispatch<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (canceled || !press) return;
    // A new ray cast finds what is under the pointer now. A click needs the nearest click handler
    // there to be on the object that took the press, so sliding off before release makes none.
    std::vector<GameObject*> hits = RaycastAll(p.data.position);
    GameObject* clickTarget = HandlerAbove<IPointerClickHandler>(hits.empty() ? nullptr : hits.front());
    if (clickTarget == press) {
        Dispatch<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
}

}  // namespace engine
