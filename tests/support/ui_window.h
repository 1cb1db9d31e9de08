// The UI as the program runs it, on the null renderer: an engine with an InputSystem, a
// RenderSystem, a UiHost and a screen of the given size, with input given as device events in
// screen pixels (bottom-left origin). Positions on the 1080-high canvas map to pixels by Pixel().
#pragma once

#include <initializer_list>

#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_host.h"
#include "support/fixtures.h"

namespace testing_support {

class UiWindowTest : public EngineTest {
protected:
    explicit UiWindowTest(glm::ivec2 screen = {1280, 720}) : screen_(screen) {
        engine::Screen::ReportSize(screen.x, screen.y);
        canvasObject = engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    ~UiWindowTest() override { engine::Screen::ReportSize(1280, 720); }

    engine::RectTransform* Element(const char* name, glm::vec2 anchor, glm::vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, (parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->sizeDelta = size;
        return rt;
    }
    // Screen pixels of a canvas point (the canvas is 1080 units high).
    glm::vec2 Pixel(glm::vec2 canvasPoint) const { return canvasPoint * (static_cast<float>(screen_.y) / 1080.0f); }

    static engine::InputEvent Event(engine::InputEvent::Type type, glm::vec2 position, long long finger = 0) {
        engine::InputEvent e;
        e.type = type;
        e.position = position;
        e.finger = finger;
        return e;
    }
    // One frame with these device events.
    void Frame(std::initializer_list<engine::InputEvent> events = {}) {
        for (const engine::InputEvent& e : events) input.Queue(e);
        Frames(1);
    }

    glm::ivec2 screen_;
    engine::InputSystem input;
    engine::RenderSystem render{engine::CreateNullBackend()};
    engine::UiHost host;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace testing_support
