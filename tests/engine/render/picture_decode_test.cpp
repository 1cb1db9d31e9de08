// Downloaded pictures: PNG and JPEG decode; anything else, a picture over the size caps, and the
// inputs that once made the decoder write or read out of bounds or reserve gigabytes are refused
// with a reason.
#include <gtest/gtest.h>

#include "engine/render/picture_decode.h"
#include "support/fixtures.h"
#include "support/param_name.h"

namespace {

// Reads one sample from the picture folder of the test corpus.
std::string Corpus(const std::string& name) { return testing_support::ReadText(std::filesystem::path(PRIMEVAL_TEST_CORPUS) / "picture" / name); }

TEST(PictureDecode, APngComesBackPixelForPixel) {
    engine::Bitmap original(3, 2);
    // Six pixels of four bytes make 24 values, the last 23 * 11 = 253, so none wraps and all
    // differ. A swapped channel, a moved pixel or a lost alpha would show.
    for (size_t i = 0; i < original.rgba.size(); ++i) original.rgba[i] = static_cast<std::uint8_t>(i * 11);
    std::string error;
    const auto decoded = engine::DecodePicture(engine::EncodePng(original), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(PictureDecode, AJpegDecodesOpaque) {
    std::string error;
    const auto decoded = engine::DecodePicture(Corpus("small.jpg"), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 12);
    // JPEG carries no alpha, so the decoder has to fill it in. Colours are not compared because
    // the format is lossy.
    EXPECT_EQ(decoded->At(5, 5).a, 255);
}

// One refused input. `name` becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; `reason` needs to be just a part of the error text.
struct Refused {
    const char* name;
    std::string bytes;
    engine::PictureLimits limits;
    const char* reason;
};
// GoogleTest finds this by argument type, and PrintToStringParamName takes the test's name from
// what it prints.
void PrintTo(const Refused& r, std::ostream* os) { testing_support::ParamName(os, r.name); }

class PictureRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(PictureRefused, WithItsReason) {
    std::string error;
    EXPECT_FALSE(engine::DecodePicture(GetParam().bytes, error, GetParam().limits));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The two size cases sit one step past a limit: the 16-pixel-wide JPEG against a cap of 15, and 16
// * 12 = 192 pixels against 191. The other cases keep the default limits, so their refusal comes
// from the bytes.
INSTANTIATE_TEST_SUITE_P(
    PictureDecode, PictureRefused,
    ::testing::Values(Refused{"Gif", Corpus("gif_refused.gif"), {}, "not a PNG or JPEG"}, Refused{"Empty", "", {}, "not a PNG or JPEG"},
                      Refused{"WiderThanTheCap", Corpus("small.jpg"), {15, 1 << 20}, "over the size cap"},
                      Refused{"MorePixelsThanTheCap", Corpus("small_rgb.png"), {4096, 16 * 12 - 1}, "over the size cap"},
                      Refused{"AJpegHuffmanTableOfTooManyCodes", Corpus("jpeg_huffman_overflow.jpg"), {}, "Huffman table"},
                      Refused{"AJpegScanWithAnUndefinedTable", Corpus("jpeg_undefined_table.jpg"), {}, "never defined"},
                      Refused{"APngChunkClaimingGigabytes", Corpus("png_huge_chunk.png"), {}, "broken picture"},
                      Refused{"ATruncatedPng", Corpus("small_rgb.png").substr(0, 60), {}, "broken picture"}),
    ::testing::PrintToStringParamName());

}  // namespace
