// Cache files: the program's build id, one folder per build, whole-file writes and bounded reads.
#include "engine/platform/cache_files.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace cf = engine::cache_files;

namespace {

TEST(CacheFiles, TheBuildIdIsTheProgramsHexNote) {
    const std::string& id = cf::ProgramBuildId();
    ASSERT_GE(id.size(), 16u);  // linked with a build id (ld's default here): a SHA-1 is 40 digits
    // Each byte of the note gives two hex digits, so an odd length would mean a cut id.
    EXPECT_EQ(id.size() % 2, 0u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // The same address both times: the id is one stored string, not one built per call.
    EXPECT_EQ(&id, &cf::ProgramBuildId());
}

TEST(CacheFiles, TheFolderOfThisBuildIsKeptAndOtherBuildsAreRemoved) {
    testing_support::TempDir dir;
    const std::filesystem::path root = dir / "cache";
    // Two kinds of leftovers: a folder with nested content, which needs a recursive removal, and a
    // loose file.
    std::filesystem::create_directories(root / "0123old" / "deep");
    std::ofstream(root / "0123old" / "deep" / "picture.pic") << "stale";
    std::ofstream(root / "stray-file") << "stale";
    std::string problem;
    const std::filesystem::path folder = cf::FolderForThisBuild(root, problem);
    EXPECT_EQ(folder, root / cf::ProgramBuildId());
    EXPECT_TRUE(problem.empty()) << problem;
    ASSERT_TRUE(cf::Write(folder / "kept.bin", std::vector<unsigned char>{1, 2, 3}, problem)) << problem;

    // The second call for the same build has to leave the folder alone, which kept.bin, written in
    // between, shows.
    EXPECT_EQ(cf::FolderForThisBuild(root, problem), folder);
    EXPECT_TRUE(std::filesystem::exists(folder / "kept.bin"));
    EXPECT_FALSE(std::filesystem::exists(root / "0123old"));
    EXPECT_FALSE(std::filesystem::exists(root / "stray-file"));
}

TEST(CacheFiles, AFolderThatCannotBeMadeIsAProblem) {
    testing_support::TempDir dir;
    // A regular file stands where a parent folder is needed. This fails for every user, while
    // missing permissions would not stop root.
    std::ofstream(dir / "occupied") << "a file where the folder should be";
    std::string problem;
    EXPECT_TRUE(cf::FolderForThisBuild(dir / "occupied" / "cache", problem).empty());
    EXPECT_NE(problem.find("cannot be made"), std::string::npos) << problem;
    EXPECT_FALSE(cf::Write(dir / "occupied" / "file.bin", std::vector<unsigned char>{1}, problem));
    EXPECT_FALSE(problem.empty());
}

TEST(CacheFiles, WrittenBytesReadBackWholeWithNoTemporaryLeft) {
    testing_support::TempDir dir;
    const std::filesystem::path file = dir / "sub" / "data.bin";
    std::vector<unsigned char> bytes(100000);
    // The pattern repeats only after 256 bytes and includes zeros, so shifted, cut or
    // text-converted content would not compare equal.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
    std::string problem;
    ASSERT_TRUE(cf::Write(file, bytes, problem)) << problem;
    ASSERT_TRUE(cf::Write(file, bytes, problem)) << problem;  // over an older one
    // The limit equals the file's size exactly: a file of just that many bytes is still read.
    EXPECT_EQ(cf::Read(file, bytes.size(), problem), bytes);
    EXPECT_TRUE(problem.empty()) << problem;
    int entries = 0;
    // Counts what lies beside the file; a leftover temporary would make it 2.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(CacheFiles, AMissingFileIsNoProblemAndAnOversizedOneIs) {
    testing_support::TempDir dir;
    std::string problem;
    // Both failures give an empty result, and only the problem text tells them apart: it stays
    // empty for an absent file and is filled for one that is too big.
    EXPECT_FALSE(cf::Read(dir / "absent.bin", 100, problem));
    EXPECT_TRUE(problem.empty());
    // One byte over the limit of 100 used below.
    ASSERT_TRUE(cf::Write(dir / "big.bin", std::vector<unsigned char>(101), problem));
    EXPECT_FALSE(cf::Read(dir / "big.bin", 100, problem));
    EXPECT_NE(problem.find("impossible size of 101 bytes"), std::string::npos) << problem;
}

}  // namespace
