/*
 * Gathers the shots of all modules in a fixed order, keeps those whose names match the filter, and
 * can repeat a list of shots at two window sizes.
 */
#include "scenes/gallery/gallery.h"

#include <algorithm>

void AddAtPlayerSizes(std::vector<GalleryShot>& out, const std::vector<GalleryShot>& shots) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
        const std::string suffix = std::string("_").append(std::to_string(size.x)).append("x").append(std::to_string(size.y));
        for (const GalleryShot& s : shots) out.push_back({s.name + suffix, s.build, s.frames, size});
    }
}

std::vector<GalleryShot> GalleryShots(std::string_view filter) {
    std::vector<GalleryShot> all;
    AddWorldGalleryShots(all);
    AddDinoGalleryShots(all);
    AddRifleGalleryShots(all);
    AddProtectedGalleryShots(all);
    AddEffectsGalleryShots(all);
    AddUiGalleryShots(all);
    AddPageGalleryShots(all);
    AddServiceGalleryShots(all);
    AddFrontGalleryShots(all);
    auto matches = [filter](const std::string& name) {
        if (filter.empty()) return true;
        // Tries the parts between bars in turn: "TRex|menu" looks for "TRex", then "menu". Empty
        // parts are passed over, so a filter of "|" alone matches nothing. At the last part `bar`
        // is the filter's size, which ends the loop.
        for (size_t from = 0; from <= filter.size();) {
            const size_t bar = std::min(filter.find('|', from), filter.size());
            const std::string_view part = filter.substr(from, bar - from);
            if (!part.empty() && name.find(part) != std::string::npos) return true;
            from = bar + 1;
        }
        return false;
    };
    std::vector<GalleryShot> picked;
    for (GalleryShot& shot : all)
        if (matches(shot.name)) picked.push_back(std::move(shot));
    return picked;
}
