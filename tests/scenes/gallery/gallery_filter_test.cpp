// Which gallery shots a filter picks: a name part, or any of several parts between '|' (what
// --ui-gallery asks for: the interface's pictures and the game's pages).
#include "scenes/gallery/gallery.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Names(std::string_view filter) {
    std::vector<std::string> names;
    for (const GalleryShot& shot : GalleryShots(filter)) names.push_back(shot.name);
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); }

TEST(GalleryFilter, PicksShotsContainingAnyOfItsParts) {
    const std::vector<std::string> all = Names("");
    const std::vector<std::string> ui = Names("ui_|page_");
    EXPECT_TRUE(Has(ui, "ui_hud"));
    EXPECT_TRUE(Has(ui, "page_continue"));
    for (const std::string& name : ui) EXPECT_TRUE(name.find("ui_") != std::string::npos || name.find("page_") != std::string::npos) << name;
    EXPECT_LT(ui.size(), all.size());
    EXPECT_EQ(Names("page_continue"), std::vector<std::string>{"page_continue"});
    EXPECT_EQ(Names("|page_continue|"), std::vector<std::string>{"page_continue"}) << "empty parts match nothing";
    EXPECT_TRUE(Names("no_such_shot").empty());
}

}  // namespace
