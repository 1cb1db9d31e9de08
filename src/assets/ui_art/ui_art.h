// The catalogue of the interface's pictures by name ("icon_pause", "button_green_pill",
// "scope_7", "level_thumb_12", ...). Each picture is painted on first use and kept; UiSprite
// (ui_sprites.h) turns them into sprites for UI images.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/ui_art/ui_picture.h"

namespace content::ui_art {

class UiArt {
public:
    struct Entry {
        std::string name;
        int width;
        int height;
        std::function<UiPicture()> make;
        // False for the large pictures a level shows one of (the scopes): the warm-ups leave
        // them to be painted when asked for.
        bool warm = true;
    };

    // Every picture, in a stable order.
    static const std::vector<Entry>& Catalogue();
    static const Entry* Find(std::string_view name);
    // The names of the pictures the warm-ups paint (Entry::warm), in catalogue order.
    static std::vector<std::string> WarmNames();

    // The picture called `name`, painted on first call. The reference stays valid until
    // Release(). An unknown name is an error line and gives a small magenta "missing" picture.
    // Safe to call from several threads.
    static const UiPicture& Get(std::string_view name);
    // The picture called `name`, painted now and kept by the caller alone (the kept one when
    // Get has painted it already). An unknown name is an error line and the "missing" picture.
    static UiPicture Paint(std::string_view name);
    // Paints every picture not painted yet, on all cores (a gallery or loading screen's warm-up).
    static void PaintAll();
    // Drops every kept picture (for example once their textures exist).
    static void Release();

    // Developer tool: writes every picture as <dir>/<name>.png. Returns how many were written;
    // each failure is an error line.
    static int DumpPng(const std::filesystem::path& dir);
};

}  // namespace content::ui_art
