/*
 * Defines the world's gallery hook as an empty function that adds no shots.
 */
#include "content/gallery/gallery.h"

void AddWorldGalleryShots(std::vector<GalleryShot>&) {}
