// The configuration server's sample pictures, drawn by code: a menu advert and ten more-games
// tiles, each a landscape of the game's levels under a badge, as PNG files.
#pragma once

#include <string>

// 1024 × 576 (the menu ad page's shape): a level's landscape with the game's icon and a play button.
std::string MenuAdPicture();
// 256 × 256, `index` 1..10: each tile a different level's landscape with a numbered badge.
std::string MoreGamesPicture(int index);
