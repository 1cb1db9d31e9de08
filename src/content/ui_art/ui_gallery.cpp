/*
 * Adds no shots: the list passed in stays unchanged.
 */
#include "content/gallery/gallery.h"

void AddUiGalleryShots(std::vector<GalleryShot>&) {}
