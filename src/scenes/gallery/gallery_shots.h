// The UI gallery's shots, one builder each (see ui_gallery.cpp for the list).
#pragma once

namespace content::ui_art::gallery {

void BuildWidgets();
void BuildButtons();
void BuildIcons();
void BuildHud();
void BuildScopes();
void BuildScopeInView();
void BuildScratches();
void BuildLevelSelect();
void BuildEases();
void BuildPageAnimations();

}  // namespace content::ui_art::gallery
