// Files the program keeps between runs to skip work it did before (built nav meshes, painted
// pictures). A file is put in place whole or not at all, so a crash or a second process writing
// the same file never leaves half of one for the next run to read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::cache_files {

// The running program's GNU build id as lower-case hex; empty when it was linked without one.
// Any change to the program changes it, so a cache of what the program's own code made is
// keyed by it.
const std::string& ProgramBuildId();

// root/<build id>, made if missing, after the folders of other builds beneath root are removed
// (they can never be read again). Empty when the program has no build id or the folder cannot be
// made; problem then says why.
std::filesystem::path FolderForThisBuild(const std::filesystem::path& root, std::string& problem);

// The file's bytes. nullopt with problem empty when there is no such file; with problem set when
// it is larger than maxBytes or cannot be read.
std::optional<std::vector<unsigned char>> Read(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& problem);

// Writes a temporary file beside it and renames that into place; makes the folder if missing.
bool Write(const std::filesystem::path& file, std::span<const unsigned char> bytes, std::string& problem);

}  // namespace engine::cache_files
