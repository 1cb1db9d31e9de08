// The scenes around the levels: "LoadingScene" (the loading page) and, until the front end
// lands, a plain "0_Menu" listing the unlocked levels.
#pragma once

void BuildLoadingScene();
void BuildMenuScene();

// Starts `level` as the menu does: it becomes the current level, played with its gun type, and
// its scene is loaded through the loading page. Levels outside 1..unlocked are refused with an
// error line.
void StartLevelThroughLoading(int level);

// The level the menu offers first: the one after a completed level (when unlocked), else the
// current level (or the last unlocked one, when the current level is locked).
int SuggestedLevel();
