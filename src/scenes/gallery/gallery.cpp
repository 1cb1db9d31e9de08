#include "scenes/gallery/gallery.h"

std::vector<GalleryShot> GalleryShots(std::string_view filter) {
    std::vector<GalleryShot> all;
    AddWorldGalleryShots(all);
    AddDinoGalleryShots(all);
    AddRifleGalleryShots(all);
    AddProtectedGalleryShots(all);
    AddUiGalleryShots(all);
    AddPageGalleryShots(all);
    std::vector<GalleryShot> picked;
    for (GalleryShot& shot : all)
        if (filter.empty() || shot.name.find(filter) != std::string::npos) picked.push_back(std::move(shot));
    return picked;
}
