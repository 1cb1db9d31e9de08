// The UI gallery: every widget, every picture of the interface, the ease curves and the page
// animations in mid-flight, one shot each, for `primeval --ui-gallery --screenshot DIR`.
#include "scenes/gallery/gallery.h"
#include "scenes/gallery/gallery_shots.h"
#include "assets/ui_art/ui_art.h"

void AddUiGalleryShots(std::vector<GalleryShot>& out) {
    namespace g = content::ui_art::gallery;
    // Paint every picture up front on all cores; the shots then only make textures.
    auto warm = [](void (*build)()) {
        return [build] {
            content::ui_art::UiArt::PaintAll();
            build();
        };
    };
    out.push_back({"ui_widgets", warm(g::BuildWidgets), 40});
    out.push_back({"ui_buttons", warm(g::BuildButtons), 20});
    out.push_back({"ui_icons", warm(g::BuildIcons), 20});
    out.push_back({"ui_hud", warm(g::BuildHud), 20});
    out.push_back({"ui_scopes", warm(g::BuildScopes), 20});
    out.push_back({"ui_scope_in_view", warm(g::BuildScopeInView), 20});
    out.push_back({"ui_scratches", warm(g::BuildScratches), 20});
    out.push_back({"ui_level_select", warm(g::BuildLevelSelect), 20});
    out.push_back({"ui_eases", warm(g::BuildEases), 30});  // the markers are halfway
    out.push_back({"ui_page_animations", warm(g::BuildPageAnimations), 27});
}
