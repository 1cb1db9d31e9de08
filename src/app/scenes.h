// Registers every scene of the game and every object template with the engine.
#pragma once

// The ad test page's scene, a developer's start (--ads-check).
inline constexpr const char* kAdsCheckSceneName = "AdsCheck";

// `level` 1..20 starts the run in that level (a test start); 0 in the stored current level.
// `adsCheck` starts it on the ad test page instead of the menu. Either way the start neither
// gives the welcome gift nor opens the menu.
void RegisterGameScenes(int level = 0, bool adsCheck = false);
