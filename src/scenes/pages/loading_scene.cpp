/*
 * Builds the canvas seen between scenes: a level picture under a dark shade, the title, a
 * subtitle, a progress bar with its percent label, and a tip. The scene name held in
 * StaticVariables picks the picture and subtitle, so it must be set before the call. The
 * LoadingPage component is handed the bar and the label.
 */
#include <string>

#include "scenes/pages/front_scenes.h"
#include "scenes/pages/widgets.h"
#include "assets/world/world.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/static_variables.h"
#include "ui/front/loading_page.h"

using SV = StaticVariables;
using widgets::At;

void BuildLoadingScene() {
    engine::GameObject* canvas = engine::GameObject::Create("CanvasLoading");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    // A target other than the two level scenes falls back to picture 1 and "BACK TO BASE". With
    // the forest scene and level 3, the picture is "level_thumb_3" and the subtitle "LEVEL 3".
    const bool toLevel = SV::_sSceneToLoad == content::kForestSceneName || SV::_sSceneToLoad == content::kSnowSceneName;
    const int level = toLevel ? static_cast<int>(SV::mi_CurrentLevel) : 1;
    widgets::Picture("Backdrop", canvas, {{0, 0}, {1, 1}, {0, 0}, {80, 80}}, "level_thumb_" + std::to_string(level));
    widgets::Panel("Shade", canvas, widgets::Stretch(), {0.01f, 0.02f, 0.03f, 0.55f});

    widgets::Label("Title", canvas, At({0.5f, 0.5f}, {0, 170}, {1400, 150}), "PRIMEVAL HUNT", 120, widgets::kGold, engine::FontStyle::Bold)
        ->outline = true;
    widgets::Label("Subtitle", canvas, At({0.5f, 0.5f}, {0, 70}, {1200, 60}),
                   toLevel ? "LEVEL " + std::to_string(level) : std::string("BACK TO BASE"), 44, glm::vec4(1.0f), engine::FontStyle::Bold);

    auto* page = canvas->AddComponent<LoadingPage>();
    page->_ProgressBarSlider = widgets::Bar("ProgressBar", canvas, At({0.5f, 0.0f}, {0, 200}, {1000, 56}), {1.0f, 0.78f, 0.3f, 1.0f});
    page->txt_Loading1 = widgets::Label("txt_Loading1", canvas, At({0.5f, 0.0f}, {0, 270}, {400, 60}), "0 %", 44, glm::vec4(1.0f),
                                        engine::FontStyle::Bold);
    page->txt_Loading1->outline = true;
    widgets::Label("Tip", canvas, At({0.5f, 0.0f}, {0, 110}, {1400, 50}),
                   "Tip: a head shot pays 500 coins, a brain shot 300, a heart or lung shot 150.", 32, {0.85f, 0.9f, 0.88f, 1.0f});
}
