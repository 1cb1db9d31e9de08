// How often the opaque draws are handed over: the raster threads are counted as llvmpipe counts
// them, and each part holds enough triangles for all of them.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/detail/hand_over.h"

namespace {
using engine::detail::HandOverTriangles;
using engine::detail::kHandOverTrianglesPerThread;
using engine::detail::RasterThreads;

// One call to RasterThreads and the count it must return; lpNumThreads may be null, which stands
// for a setting that is not there.
struct ThreadsCase {
    std::string name;
    const char* lpNumThreads;
    int usableCores;
    int threads;
};

class RasterThreadsTest : public testing::TestWithParam<ThreadsCase> {};

TEST_P(RasterThreadsTest, CountsAsTheDriverDoes) {
    const ThreadsCase& c = GetParam();
    EXPECT_EQ(RasterThreads(c.lpNumThreads, c.usableCores), c.threads);
}

// A setting counts when the whole text is a number of zero or more: "6" beats 15 cores, but "8x"
// is dropped entirely instead of being read as 8, so the 4 cores decide. The cap of 32 holds for
// both sources. Zero differs by source: "0" gives no threads, while 0 cores gives 1. The case
// names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(HandOver, RasterThreadsTest,
                         testing::Values(ThreadsCase{"UnsetTakesTheUsableCores", nullptr, 4, 4},
                                         ThreadsCase{"EmptyTakesTheUsableCores", "", 15, 15},
                                         ThreadsCase{"NumberWins", "6", 15, 6},
                                         ThreadsCase{"ZeroMeansNone", "0", 15, 0},
                                         ThreadsCase{"NotANumberIsIgnored", "lots", 8, 8},
                                         ThreadsCase{"TrailingJunkIsIgnored", "8x", 4, 4},
                                         ThreadsCase{"NegativeIsIgnored", "-3", 4, 4},
                                         ThreadsCase{"ManyCoresAreCapped", nullptr, 96, 32},
                                         ThreadsCase{"HugeNumberIsCapped", "100000", 4, 32},
                                         ThreadsCase{"NoCoresReadAsOne", nullptr, 0, 1}),
                         [](const testing::TestParamInfo<ThreadsCase>& info) { return info.param.name; });

// The part size is linear in the thread count, with no rounding or upper limit up to the 15
// threads tried here.
TEST(HandOverTest, PartsGrowWithTheRasterThreadsAndVanishWithoutThem) {
    EXPECT_EQ(HandOverTriangles(0), 0u);  // the binning thread rasterizes too: nothing to start early
    EXPECT_EQ(HandOverTriangles(1), kHandOverTrianglesPerThread);
    EXPECT_EQ(HandOverTriangles(4), 4 * kHandOverTrianglesPerThread);
    EXPECT_EQ(HandOverTriangles(15), 15 * kHandOverTrianglesPerThread);
}

}  // namespace
