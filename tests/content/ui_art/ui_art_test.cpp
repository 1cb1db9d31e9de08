#include <cstdlib>

#include <gtest/gtest.h>

#include "content/ui_art/ui_art.h"

using namespace content::ui_art;

namespace {

// Developer option: PRIMEVAL_UI_ART_DUMP=<dir> writes every picture there as PNG.
TEST(UiArtTest, DumpsEveryPictureWhenAsked) {
    const char* dir = std::getenv("PRIMEVAL_UI_ART_DUMP");
    if (!dir) GTEST_SKIP() << "set PRIMEVAL_UI_ART_DUMP to a folder to look at the pictures";
    EXPECT_EQ(UiArt::DumpPng(dir), static_cast<int>(UiArt::Catalogue().size()));
}

}  // namespace
