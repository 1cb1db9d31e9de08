// The UI: a page of 200 elements (sliced panels, icons, texts with shadows and outlines,
// buttons, sliders, radial fills) with every element tweened, laid out, drawn to a draw list
// and handed to the render overlay each frame, as the game runs it.
#include <string>

#include <benchmark/benchmark.h>

#include "assets/ui_art/ui_sprites.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/render/backends.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_host.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

// Times one animated UI page in two ways: whole engine frames, and the building of its draw list
// alone. Both benchmarks create an Engine first, let BuildPage fill it with objects, and run a few
// untimed frames so that first-use work stays out of the figures. BuildPage picks an element's
// look by i % 10 and its motion by i % 3. The tweens loop, so the load does not die down however
// many iterations run.
constexpr int kElements = 200;
constexpr float kFrame = 1.0f / 60.0f;

RectTransform* Element(GameObject* parent, int i, glm::vec2 size) {
    GameObject* go = GameObject::Create(std::string("e").append(std::to_string(i)), parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    // Twenty columns by ten rows, with integer division picking the row: i = 0 sits at (-860,
    // -450), and i = 199, column 19 of row 9, at (850, 405).
    rt->anchoredPosition = {-860.0f + (i % 20) * 90.0f, -450.0f + (i / 20) * 95.0f};
    rt->sizeDelta = size;
    return rt;
}

// 200 elements in ten kinds, each with a tween that never ends.
void BuildPage() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* page = GameObject::Create("Page", canvas->transform());
    page->AddComponent<RectTransform>()->StretchToParent();
    for (int i = 0; i < kElements; ++i) {
        RectTransform* rt = Element(page, i, {84, 84});
        GameObject* go = rt->gameObject();
        switch (i % 10) {
            case 0:
            case 1: {
                auto* img = go->AddComponent<Image>();
                img->sprite = content::ui_art::UiSprite("panel_glass");
                img->type = Image::Type::Sliced;
                break;
            }
            case 2:
            case 3: go->AddComponent<Image>()->sprite = content::ui_art::UiSprite("icon_star"); break;
            case 4:
            case 5: {
                auto* text = go->AddComponent<Text>();
                text->text = i % 2 ? "Level " + std::to_string(i) : "12,450";
                text->fontSize = 28;
                // Half of the texts get an effect: 4 and 24 have a shadow while 14 has none, 5 and
                // 25 have an outline while 15 has none.
                text->shadow = i % 4 == 0;
                text->outline = i % 4 == 1;
                break;
            }
            case 6:
            case 7: {
                auto* img = go->AddComponent<Image>();
                img->sprite = content::ui_art::UiSprite("button_green_pill");
                img->type = Image::Type::Sliced;
                go->AddComponent<Button>();
                break;
            }
            case 8: {
                go->AddComponent<Image>()->sprite = content::ui_art::UiSprite("progress_frame");
                auto* slider = go->AddComponent<Slider>();
                // The fill is an extra child, so the 20 sliders add 20 objects that kElements does
                // not count.
                RectTransform* fill = Element(go, i, {0, 0});
                fill->gameObject()->AddComponent<Image>()->sprite = content::ui_art::UiSprite("progress_fill");
                slider->fillRect = fill;
                slider->SetValue(0.5f);
                break;
            }
            case 9: {
                auto* img = go->AddComponent<Image>();
                img->sprite = content::ui_art::UiSprite("countdown_ring");
                img->type = Image::Type::Filled;
                img->fillMethod = Image::FillMethod::Radial360;
                // The callback holds a bare pointer, so the image has to live as long as the tween
                // runs.
                Tween::Value(go, 0.0f, 1.0f, 2.0f).SetLoop(LoopType::Loop).OnUpdate([img](float v) { img->fillAmount = v; });
                break;
            }
        }
        // Every element moves: a pulse, a drift or a turn.
        switch (i % 3) {
            // 3 and 10 share no factor, so every kind meets every motion: panels 0, 10 and 20
            // pulse, drift and turn.
            case 0: Tween::PunchScale(go, glm::vec3(0.1f), 0.5f).SetLoop(LoopType::Loop); break;
            case 1: {
                // Read before the tween starts, so both ends are fixed: element 1 drifts in y
                // between -450 and -420.
                glm::vec2 home = rt->anchoredPosition;
                Tween::Value(go, home, home + glm::vec2(0, 30), 1.0f).SetLoop(LoopType::PingPong).SetEase(Ease::InOutSine).OnUpdate(
                    [rt](glm::vec2 p) { rt->anchoredPosition = p; });
                break;
            }
            case 2: Tween::RotateLocal(go, {0, 0, 10}, 0.8f).SetLoop(LoopType::PingPong); break;
        }
    }
}

// The whole frame as the program runs it, on the null renderer at 2400 x 1080.
void BM_PageOf200ElementsTweenedLaidOutAndDrawn(benchmark::State& state) {
    Debug::SetEcho(false);
    Screen::ReportSize(2400, 1080);
    // Declared first, so it is destroyed last, after the input, render and UI objects.
    Engine engine;
    InputSystem input;
    RenderSystem render(CreateNullBackend());
    UiHost host;
    BuildPage();
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);  // glyphs made, textures up
    for (auto _ : state) engine.Frame(kFrame);
    // Both counters describe the last frame run, not an average over the iterations.
    state.counters["triangles"] = static_cast<double>(render.lastFrame().overlay.indices().size() / 3);
    state.counters["batches"] = static_cast<double>(render.lastFrame().overlay.commands().size());
    state.SetItemsProcessed(state.iterations() * kElements);
    // The size is shared state, and the draw list benchmark sets none of its own, so it runs at
    // this one when it follows.
    Screen::ReportSize(1280, 720);
}
BENCHMARK(BM_PageOf200ElementsTweenedLaidOutAndDrawn)->Unit(benchmark::kMicrosecond);

// The drawing alone: the page's draw list built from its layout.
void BM_DrawListOfThePage(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine;
    BuildPage();
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    UiDrawList list;
    // No frame runs inside the loop, so the tweens stand still and every iteration draws the same
    // layout.
    for (auto _ : state) {
        BuildUiDrawList(UiSystem::Get().canvases(), list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_DrawListOfThePage)->Unit(benchmark::kMicrosecond);

}  // namespace
