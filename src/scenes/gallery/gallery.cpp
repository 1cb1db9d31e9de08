#include "scenes/gallery/gallery.h"

#include <algorithm>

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
