// Files read in place: the bytes as stored, kept through moves, and a clear problem for what
// cannot be mapped.
#include "engine/platform/mapped_file.h"

#include <fstream>
#include <utility>

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace {

TEST(MappedFile, HoldsTheFilesBytesThroughAMove) {
    testing_support::TempDir dir;
    const std::string path = (dir / "font.ttf").string();
    std::ofstream(path, std::ios::binary) << std::string("\0\1glyphs\xff", 9);
    std::string problem;
    std::optional<engine::MappedFile> file = engine::MappedFile::Open(path, problem);
    ASSERT_TRUE(file) << problem;
    engine::MappedFile moved = std::move(*file);
    file.reset();  // the moved-from one unmaps nothing
    const std::span<const unsigned char> bytes = moved.bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("\0\1glyphs\xff", 9));
}

TEST(MappedFile, WhatCannotBeMappedIsAProblemNamingThePath) {
    testing_support::TempDir dir;
    std::ofstream(dir / "empty.ttf");
    for (const std::filesystem::path& path : {dir / "missing.ttf", dir / "empty.ttf", dir.path()}) {
        std::string problem;
        EXPECT_FALSE(engine::MappedFile::Open(path.string(), problem)) << path;
        EXPECT_NE(problem.find(path.string()), std::string::npos) << problem;
    }
}

}  // namespace
