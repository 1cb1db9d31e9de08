// Gallery shots: small scenes built by code that show one piece of content (a species in a
// state, a rifle, an environment, a UI page) for `primeval --gallery --screenshot DIR`.
// Each content module contributes its shots; the program runs them one after another in the
// window and saves DIR/<name>.png.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

struct GalleryShot {
    std::string name;             // file name without ".png", e.g. "dino_TRex_run"; [a-zA-Z0-9_-]
    std::function<void()> build;  // creates the shot's objects: at least one enabled camera
    int frames = 30;              // frames (1/60 s each) run before the picture is taken
    glm::ivec2 windowSize{0, 0};  // the window's size for this shot; 0: as the program opened it
};

// Every module's shots whose name contains `filter`, or one of its parts separated by '|' (all
// when empty), in a stable order.
std::vector<GalleryShot> GalleryShots(std::string_view filter);

// Each of `shots` twice, at 1280x720 and 2400x1080, its name followed by "_WxH".
void AddAtPlayerSizes(std::vector<GalleryShot>& out, const std::vector<GalleryShot>& shots);

// [SECTION] each module's shots, appended to `out`
void AddDinoGalleryShots(std::vector<GalleryShot>& out);
void AddRifleGalleryShots(std::vector<GalleryShot>& out);
void AddWorldGalleryShots(std::vector<GalleryShot>& out);
void AddUiGalleryShots(std::vector<GalleryShot>& out);
void AddPageGalleryShots(std::vector<GalleryShot>& out);
void AddServiceGalleryShots(std::vector<GalleryShot>& out);
void AddFrontGalleryShots(std::vector<GalleryShot>& out);
void AddProtectedGalleryShots(std::vector<GalleryShot>& out);
void AddEffectsGalleryShots(std::vector<GalleryShot>& out);
