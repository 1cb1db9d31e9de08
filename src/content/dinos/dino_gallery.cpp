/*
 * Adds no gallery shots: the list passed in stays unchanged.
 */
#include "content/gallery/gallery.h"

void AddDinoGalleryShots(std::vector<GalleryShot>&) {}
