#include "content/gallery/gallery.h"

void AddRifleGalleryShots(std::vector<GalleryShot>&) {}
