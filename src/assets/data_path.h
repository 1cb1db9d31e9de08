// Where the game's authored data (data/) is read from: $PRIMEVAL_DATA_DIR when set; else the
// installed copy beside the program (<prefix>/share/primeval/data for <prefix>/bin/primeval),
// so an installed or unpacked game finds its own data wherever it lies; else the source tree's
// data folder the program was built from.
#pragma once

#include <filesystem>
#include <string>

namespace content {

std::filesystem::path DataDir();
std::filesystem::path DataPath(const std::string& relative);

// The installed layout's data folder for a program at `program`.
std::filesystem::path InstalledDataDir(const std::filesystem::path& program);

}  // namespace content
