// Level thumbnails for the level selection: a small landscape of the level's environment at
// dawn, noon or dusk, with a dinosaur on the skyline. Sniper levels look across open country to
// a far beast; assault levels stand among the trees with one close by.
#pragma once

#include "engine/render/image.h"

namespace content::ui_art {

enum class Environment { Forest, Desert, Snow, Rain };

inline constexpr int kLevelCount = 20;

// The environment of level 1..20, from the game's level tables.
Environment EnvironmentOfLevel(int level);
// [Limit: 1 <= level <= kLevelCount (others give 1); width, height >= 32]
engine::Bitmap MakeLevelThumbnail(int level, int width, int height);

}  // namespace content::ui_art
