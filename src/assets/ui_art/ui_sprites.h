// The interface's pictures (ui_art.h) as sprites for UI images, by catalogue name. Each becomes
// a texture on first use (mipmapped, so it stays smooth drawn smaller than painted), kept for
// the run; nine-slice borders come with the picture.
//
//   image->sprite = content::ui_art::UiSprite("button_green_pill");
//   image->type = engine::Image::Type::Sliced;
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/sprite.h"

namespace content::ui_art {

// An unknown name is an error line and gives the magenta "missing" picture. Main thread only.
std::shared_ptr<const engine::Sprite> UiSprite(std::string_view name);

// Paints every picture not yet a sprite and readies its pixels, on all cores, so the UiSprite
// calls of a page build that follows only make textures. The pictures the warm-ups leave alone
// (UiArt::Entry::warm: the scopes) are left for the named call. Pictures are painted once per
// run; later calls cost nothing. Main thread only.
void PrepareUiSprites();
// The same for the pictures named (a page's own, or the scope of the level's gun).
void PrepareUiSprites(const std::vector<std::string>& names);

}  // namespace content::ui_art
