// The parts of the in-level pages, each built by its own file into the canvas of
// BuildInLevelPages and wired to the handler's fields.
#pragma once

#include <string>

#include "scenes/pages/widgets.h"
#include "engine/tween/ease.h"
#include "ui/front/tween_handler.h"

class InGameUIHandler;

namespace in_level {

struct Builder {
    InGameUIHandler* ui;
    engine::GameObject* canvas;
    widgets::Route route;  // to ui->OnBtnClick

    // A full-screen page, animated in and out by its PageAnimHandler, off until its state shows it.
    engine::GameObject* Page(const std::string& name, bool shaded) const;
    // An element that slides in from an edge (or pops in, for None) when its page comes in.
    static TweenHandler* Animate(engine::GameObject* element, TweenHandler::e_SlideFrom from, float delay,
                                 engine::Ease ease = engine::Ease::OutBack);
};

void BuildObjective(const Builder& b);
void BuildPlayArea(const Builder& b);
void BuildPanels(const Builder& b);    // pause, movement tutorial, warning
void BuildResults(const Builder& b);   // level complete, level failed, continue page
void BuildOverlays(const Builder& b);  // scratches, blood flash, fade

}  // namespace in_level
