// Draws the program's icon for the install: DIR/<N>x<N>/apps/primeval.png for N = 48, 128, 256
// (the hicolor icon theme's layout).
//
//   primeval_icon_render DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/ui_art/app_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: primeval_icon_render DIR\n");
        return 2;
    }
    for (int size : {48, 128, 256}) {
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (edge + "x" + edge) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (!engine::SavePng(content::ui_art::MakeAppIcon(size), folder / "primeval.png")) return 1;
    }
    return 0;
}
